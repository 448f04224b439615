#include "core/empty_runs.h"

#include <algorithm>

#include "core/connect.h"

namespace tessolin::core {

namespace {

bool RowSpan(const Board& board, const EmptyRuns& runs, int c1, int c2, int row, SpanMode mode) {
  const int lo = std::min(c1, c2);
  return runs.Right[lo][row] >= std::max(c1, c2) && EndsClear(board[c1][row] == 0, board[c2][row] == 0, mode);
}

bool ColumnSpan(const Board& board, const EmptyRuns& runs, int r1, int r2, int col, SpanMode mode) {
  const int lo = std::min(r1, r2);
  return runs.Down[col][lo] >= std::max(r1, r2) && EndsClear(board[col][r1] == 0, board[col][r2] == 0, mode);
}

}  // namespace

void BuildEmptyRuns(const Board& board, int cols, int rows, EmptyRuns& runs) {
  for (int y = 0; y <= rows + 1; ++y) {
    int last = -1;
    for (int x = 0; x <= cols + 1; ++x) {
      runs.Left[x][y] = static_cast<std::int8_t>(last);
      if (board[x][y] != 0) last = x;
    }
    last = cols + 2;
    for (int x = cols + 1; x >= 0; --x) {
      runs.Right[x][y] = static_cast<std::int8_t>(last);
      if (board[x][y] != 0) last = x;
    }
  }
  for (int x = 0; x <= cols + 1; ++x) {
    int last = -1;
    for (int y = 0; y <= rows + 1; ++y) {
      runs.Up[x][y] = static_cast<std::int8_t>(last);
      if (board[x][y] != 0) last = y;
    }
    last = rows + 2;
    for (int y = rows + 1; y >= 0; --y) {
      runs.Down[x][y] = static_cast<std::int8_t>(last);
      if (board[x][y] != 0) last = y;
    }
  }
}

bool Joinable(const Board& board, const EmptyRuns& runs, int x1, int y1, int x2, int y2) {
  if (x1 == x2 && runs.Down[x1][std::min(y1, y2)] >= std::max(y1, y2)) return true;
  if (y1 == y2 && runs.Right[std::min(x1, x2)][y1] >= std::max(x1, x2)) return true;
  if (RowSpan(board, runs, x1, x2, y1, spOneEndEmpty) && ColumnSpan(board, runs, y1, y2, x2, spOneEndEmpty)) {
    return true;
  }
  if (RowSpan(board, runs, x1, x2, y2, spOneEndEmpty) && ColumnSpan(board, runs, y1, y2, x1, spOneEndEmpty)) {
    return true;
  }

  // A turn column must lie in A's empty run along its row and in B's along its own; the
  // same holds for a turn row along the columns. Only the middle segment is left to test.
  const int colLo = std::max(runs.Left[x1][y1], runs.Left[x2][y2]) + 1;
  const int colHi = std::min(runs.Right[x1][y1], runs.Right[x2][y2]) - 1;
  for (int n = colLo; n <= colHi; ++n) {
    if (n != x1 && n != x2 && ColumnSpan(board, runs, y1, y2, n, spBothEndsEmpty)) return true;
  }
  const int rowLo = std::max(runs.Up[x1][y1], runs.Up[x2][y2]) + 1;
  const int rowHi = std::min(runs.Down[x1][y1], runs.Down[x2][y2]) - 1;
  for (int n = rowLo; n <= rowHi; ++n) {
    if (n != y1 && n != y2 && RowSpan(board, runs, x1, x2, n, spBothEndsEmpty)) return true;
  }
  return false;
}

}  // namespace tessolin::core
