#pragma once

#include "core/board.h"
#include "core/random.h"
#include "core/state.h"

namespace tessolin::core {

void SwapCells(TileCode& p, TileCode& q);

// Clears the grid, lays codes 1..KindCount out cyclically, then one random exchange per cell.
// Touches neither TilesLeft, Stage nor Score, and does not repaint.
void DealTiles(Board& board, const GameState& state, RandomSource& random);

// Mixes codes among the occupied cells only. The caller repaints the board afterwards.
void ShuffleTiles(Board& board, const GameState& state, RandomSource& random);

}  // namespace tessolin::core
