#include "core/deal.h"

#include <utility>

namespace tessolin::core {

void SwapCells(TileCode& p, TileCode& q) { std::swap(p, q); }

void DealTiles(Board& board, const GameState& state, RandomSource& random) {
  // The whole grid, not just this board's ring: a larger earlier board may have left codes
  // one step beyond the ring, where the shifts would pull them in.
  board = Board{};

  int k = 0;
  for (int c = 1; c <= state.Cols; ++c) {
    for (int r = 1; r <= state.Rows; ++r) {
      ++k;
      board[c][r] = k;
      if (k == state.KindCount) k = 0;
    }
  }

  random.Reseed();
  for (int c = 1; c <= state.Cols; ++c) {
    for (int r = 1; r <= state.Rows; ++r) {
      const int pc = random.Draw(1, state.Cols - 1);
      const int pr = random.Draw(1, state.Rows - 1);
      SwapCells(board[c][r], board[pc][pr]);
    }
  }
}

void ShuffleTiles(Board& board, const GameState& state, RandomSource& random) {
  random.Reseed();
  for (int c = 1; c <= state.Cols; ++c) {
    for (int r = 1; r <= state.Rows; ++r) {
      if (board[c][r] == 0) continue;
      const int pc = random.Draw(1, state.Cols - 1);
      const int pr = random.Draw(1, state.Rows - 1);
      // Swapping only with another tile keeps every cell's occupancy as it was.
      if (board[pc][pr] != 0) SwapCells(board[c][r], board[pc][pr]);
    }
  }
}

}  // namespace tessolin::core
