#pragma once

#include "core/board.h"
#include "core/state.h"

// A fresh state with the difficulty's preset applied, as a new game of it starts.
GameState PresetState(int difficulty);

// Tiles inside the used region (columns 1..Cols, rows 1..Rows).
int CountTiles(const Board& board, const GameState& state);
