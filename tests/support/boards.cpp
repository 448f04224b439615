#include "support/boards.h"

#include <cstddef>

#include "core/preset.h"

namespace tessolin::core {

GameState PresetState(int difficulty) {
  GameState state;
  ApplyPreset(state, difficulty);
  return state;
}

void FillGrid(Board& board, TileCode code) {
  for (int x = 0; x < kGridCols; ++x)
    for (int y = 0; y < kGridRows; ++y) board[x][y] = code;
}

int CountTiles(const Board& board, const GameState& state) {
  int tiles = 0;
  for (int x = 1; x <= state.Cols; ++x)
    for (int y = 1; y <= state.Rows; ++y) tiles += board[x][y] != 0 ? 1 : 0;
  return tiles;
}

std::array<int, kTileCodeCount> CodeCounts(const Board& board, const GameState& state) {
  std::array<int, kTileCodeCount> counts{};
  for (int x = 1; x <= state.Cols; ++x)
    for (int y = 1; y <= state.Rows; ++y)
      if (board[x][y] >= 0 && board[x][y] <= kLetterCount) ++counts[static_cast<std::size_t>(board[x][y])];
  return counts;
}

}  // namespace tessolin::core
