#pragma once

#include <array>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

// A fresh state with the difficulty's preset applied, as a new game of it starts.
GameState PresetState(int difficulty);

// Every cell of the grid, ring and far cells too, holds `code`: what an earlier game may leave.
void FillGrid(Board& board, TileCode code);

// Tiles inside the used region (columns 1..Cols, rows 1..Rows).
int CountTiles(const Board& board, const GameState& state);

// How many cells of the used region hold each code, 0 (empty) to 26; a code out of that range
// is counted nowhere, so it shows as a missing tile. Moving tiles keeps these counts.
std::array<int, kTileCodeCount> CodeCounts(const Board& board, const GameState& state);

}  // namespace tessolin::core
