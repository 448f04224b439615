#include "core/connect.h"

#include <algorithm>

namespace tessolin::core {

namespace {

bool RowBetweenClear(const Board& board, int c1, int c2, int row) {
  const int hi = std::max(c1, c2);
  for (int c = std::min(c1, c2) + 1; c < hi; ++c) {
    if (board[c][row] != 0) return false;
  }
  return true;
}

bool ColumnBetweenClear(const Board& board, int r1, int r2, int col) {
  const int hi = std::max(r1, r2);
  for (int r = std::min(r1, r2) + 1; r < hi; ++r) {
    if (board[col][r] != 0) return false;
  }
  return true;
}

void Record(GameState& state, PathKind kind, int tx1, int ty1, int tx2, int ty2) {
  state.Path = {tx1, ty1, tx2, ty2, kind};
}

bool ThroughColumn(const Board& board, int n, int x1, int y1, int x2, int y2) {
  return RowSpanClear(board, n, x1, y1, spOneEndEmpty) &&
         ColumnSpanClear(board, y1, y2, n, spBothEndsEmpty) && RowSpanClear(board, n, x2, y2, spOneEndEmpty);
}

bool ThroughRow(const Board& board, int n, int x1, int y1, int x2, int y2) {
  return ColumnSpanClear(board, y1, n, x1, spOneEndEmpty) &&
         RowSpanClear(board, x1, x2, n, spBothEndsEmpty) && ColumnSpanClear(board, n, y2, x2, spOneEndEmpty);
}

constexpr int kNoLine = -1;

// The first line from `from` to `last`, `step` at a time, that `through` accepts.
template <class Through>
int FirstLine(int from, int step, int last, const Through& through) {
  for (int n = from; step < 0 ? n >= last : n <= last; n += step) {
    if (through(n)) return n;
  }
  return kNoLine;
}

}  // namespace

bool RowSpanClear(const Board& board, int c1, int c2, int row, SpanMode mode) {
  return RowBetweenClear(board, c1, c2, row) && EndsClear(board[c1][row] == 0, board[c2][row] == 0, mode);
}

bool ColumnSpanClear(const Board& board, int r1, int r2, int col, SpanMode mode) {
  return ColumnBetweenClear(board, r1, r2, col) && EndsClear(board[col][r1] == 0, board[col][r2] == 0, mode);
}

bool CanConnect(const Board& board, GameState& state, int x1, int y1, int x2, int y2) {
  // A failed test leaves the kind of the last success.
  ForgetTurns(state.Path);
  if (board[x1][y1] != board[x2][y2]) return false;
  if (x1 == x2 && y1 == y2) return false;

  // Adjacent ends have nothing between them, so the between test covers adjacency.
  if ((x1 == x2 && ColumnBetweenClear(board, y1, y2, x1)) ||
      (y1 == y2 && RowBetweenClear(board, x1, x2, y1))) {
    Record(state, pkStraight, x1, y1, x2, y2);
    return true;
  }
  if (RowSpanClear(board, x1, x2, y1, spOneEndEmpty) && ColumnSpanClear(board, y1, y2, x2, spOneEndEmpty)) {
    Record(state, pkOneTurn, x2, y1, 0, 0);
    return true;
  }
  if (RowSpanClear(board, x1, x2, y2, spOneEndEmpty) && ColumnSpanClear(board, y1, y2, x1, spOneEndEmpty)) {
    Record(state, pkOneTurn, x1, y2, 0, 0);
    return true;
  }
  // Nearest turn column to B first, leftward before rightward; B's own column never
  // succeeds but is tried in both runs, which keeps the order easy to state. Rows the same
  // way from A's row.
  const auto viaColumn = [&](int col) { return ThroughColumn(board, col, x1, y1, x2, y2); };
  int n = FirstLine(x2, -1, 0, viaColumn);
  if (n == kNoLine) n = FirstLine(x2, 1, state.Cols + 1, viaColumn);
  if (n != kNoLine) {
    Record(state, pkTwoTurns, n, y1, n, y2);
    return true;
  }
  const auto viaRow = [&](int row) { return ThroughRow(board, row, x1, y1, x2, y2); };
  n = FirstLine(y1, -1, 0, viaRow);
  if (n == kNoLine) n = FirstLine(y1, 1, state.Rows + 1, viaRow);
  if (n != kNoLine) {
    Record(state, pkTwoTurns, x1, n, x2, n);
    return true;
  }
  return false;
}

}  // namespace tessolin::core
