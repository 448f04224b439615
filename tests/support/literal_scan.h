#pragma once

#include "core/board.h"
#include "core/connect.h"
#include "core/state.h"

namespace tessolin::core {

// Every ordered pair of cells in the game's scan order, one connection test each. Slow on
// purpose: it is the yardstick the fast scan must match exactly.
inline bool LiteralScan(const Board& board, GameState& state, Cell& a, Cell& b) {
  for (int x1 = 1; x1 <= state.Cols; ++x1) {
    for (int y1 = 1; y1 <= state.Rows; ++y1) {
      if (board[x1][y1] == 0) continue;
      for (int x2 = 1; x2 <= state.Cols; ++x2) {
        for (int y2 = 1; y2 <= state.Rows; ++y2) {
          if (x1 == x2 && y1 == y2) continue;
          if (CanConnect(board, state, x1, y1, x2, y2)) {
            a = {x1, y1};
            b = {x2, y2};
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace tessolin::core
