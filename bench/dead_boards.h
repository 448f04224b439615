#pragma once

#include <cstdio>
#include <cstdlib>

#include "core/board.h"
#include "core/scan.h"
#include "core/state.h"
#include "support/boards.h"
#include "support/literal_scan.h"

namespace tessolin::core {

// A full board on which no two equal tiles touch and no letter repeats along an edge line,
// so nothing can be joined: the worst case of the scan, every tile tested in vain.
inline void FillShutBoard(Board& board, GameState& state, int cols, int rows) {
  board = Board{};
  state = GameState{};
  state.Cols = cols;
  state.Rows = rows;
  for (int x = 1; x <= cols; ++x)
    for (int y = 1; y <= rows; ++y) board[x][y] = ((x - 1) + 3 * (y - 1)) % kLetterCount + 1;
}

// Takes one cell of every pair found away until none is left: a dead board with holes,
// where the connection tests run longer spans. Which cell goes changes how many stay.
enum class Drop { First, Second };
inline void ThinUntilDead(Board& board, GameState& state, Drop drop) {
  Cell a;
  Cell b;
  while (FindFirstPair(board, state, a, b)) {
    const Cell gone = drop == Drop::First ? a : b;
    board[gone.X][gone.Y] = 0;
  }
}

inline void RequireDead(const Board& board, const GameState& state) {
  GameState copy = state;
  Cell a;
  Cell b;
  if (CountTiles(board, state) == 0 || LiteralScan(board, copy, a, b)) {
    std::fprintf(stderr, "benchmark board is not a dead board with tiles\n");
    std::abort();
  }
}

}  // namespace tessolin::core
