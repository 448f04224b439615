#pragma once

#include "core/board.h"
#include "core/state.h"

// Span modes: 1 needs at least one end empty, 2 needs both ends empty.
bool RowSpanClear(const Board& board, int c1, int c2, int row, int mode);
bool ColumnSpanClear(const Board& board, int r1, int r2, int col, int mode);

// True when A (x1, y1) and B (x2, y2) hold the same code and a path of at most two turns
// joins them inside the used region. Writes ConnectPath (the turn points, and PathKind on
// success only).
bool CanConnect(const Board& board, GameState& state, int x1, int y1, int x2, int y2);
