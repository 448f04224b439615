#include "core/shift.h"

#include <algorithm>
#include <array>

#include "core/deal.h"
#include "core/text.h"

namespace tessolin::core {

namespace {

bool InGrid(int c, int r) { return c >= 0 && c < kGridCols && r >= 0 && r < kGridRows; }

// Fills an empty cell from the near source, else from the far one. A source outside the
// stored grid holds nothing.
void Pull(Board& board, int c, int r, int dc, int dr, bool farAllowed) {
  if (board[c][r] != 0) return;
  const int nc = c + dc;
  const int nr = r + dr;
  if (InGrid(nc, nr) && board[nc][nr] != 0) {
    SwapCells(board[c][r], board[nc][nr]);
    return;
  }
  const int fc = c + 2 * dc;
  const int fr = r + 2 * dr;
  if (farAllowed && InGrid(fc, fr)) SwapCells(board[c][r], board[fc][fr]);
}

void ShiftColumn(Board& board, int mode, int c, int rows) {
  // A one-row board has its middle on the ring; the walk must still stay on the board.
  const int mr = rows / 2;
  switch (mode) {
    case smTopToBottom:
      for (int r = rows; r >= 1; --r) Pull(board, c, r, 0, -1, true);
      break;
    case smBottomToTop:
      for (int r = 1; r <= rows; ++r) Pull(board, c, r, 0, 1, true);
      break;
    case smSplitTopBottom:
    case smGatherTopBottom:
      for (int r = mr; r >= 1; --r) Pull(board, c, r, 0, -1, true);
      for (int r = std::max(mr, 1); r <= rows; ++r) Pull(board, c, r, 0, 1, true);
      break;
    default:
      break;
  }
}

void ShiftRow(Board& board, int mode, int r, int cols) {
  const int mc = cols / 2;
  switch (mode) {
    case smSplitLeftRight:
      // The bars keep column mc's neighbours from reaching across it, so the halves part.
      for (int c = 1; c <= mc - 1; ++c) Pull(board, c, r, 1, 0, c != mc - 1);
      for (int c = cols; c >= mc + 1; --c) Pull(board, c, r, -1, 0, c != mc + 1);
      break;
    case smRightToLeft:
      for (int c = 1; c <= cols; ++c) Pull(board, c, r, 1, 0, true);
      break;
    case smLeftToRight:
      for (int c = cols; c >= 2; --c) Pull(board, c, r, -1, 0, true);
      break;
    case smGatherLeftRight:
      for (int c = mc; c >= 1; --c) Pull(board, c, r, -1, 0, true);
      for (int c = std::max(mc, 1); c <= cols - 1; ++c) Pull(board, c, r, 1, 0, true);
      break;
    default:
      break;
  }
}

}  // namespace

void ShiftTiles(Board& board, const GameState& state) {
  const int mode = state.Stage;
  switch (mode) {
    case smTopToBottom:
    case smBottomToTop:
    case smSplitTopBottom:
    case smGatherTopBottom:
      for (int c = 1; c <= state.Cols; ++c) ShiftColumn(board, mode, c, state.Rows);
      break;
    case smSplitLeftRight:
    case smRightToLeft:
    case smLeftToRight:
    case smGatherLeftRight:
      for (int r = 1; r <= state.Rows; ++r) ShiftRow(board, mode, r, state.Cols);
      break;
    default:
      break;
  }
}

void StageModeName(const GameState& state, std::string& text) {
  // Source and execution character sets are both UTF-8, so these bytes reach the caption.
  static constexpr std::array<const char*, kLastStage> kCaptions = {
      TESSOLIN_TEXT_NOOP("StageMode", "不变化"),   TESSOLIN_TEXT_NOOP("StageMode", "从上到下"),
      TESSOLIN_TEXT_NOOP("StageMode", "从下到上"), TESSOLIN_TEXT_NOOP("StageMode", "上下分离"),
      TESSOLIN_TEXT_NOOP("StageMode", "左右分离"), TESSOLIN_TEXT_NOOP("StageMode", "从右到左"),
      TESSOLIN_TEXT_NOOP("StageMode", "从左到右"), TESSOLIN_TEXT_NOOP("StageMode", "上下集中"),
      TESSOLIN_TEXT_NOOP("StageMode", "左右集中"),
  };
  if (state.Stage < 1 || state.Stage > kLastStage) return;
  text = Text("StageMode", kCaptions[static_cast<std::size_t>(state.Stage - 1)]);
}

}  // namespace tessolin::core
