#include "support/boards.h"

#include "core/preset.h"

GameState PresetState(int difficulty) {
  GameState state;
  ApplyPreset(state, difficulty);
  return state;
}

int CountTiles(const Board& board, const GameState& state) {
  int tiles = 0;
  for (int x = 1; x <= state.Cols; ++x)
    for (int y = 1; y <= state.Rows; ++y) tiles += board[x][y] != 0 ? 1 : 0;
  return tiles;
}
