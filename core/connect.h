#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

// What a span test asks of the segment's two end cells.
enum SpanMode : std::int32_t {
  spOneEndEmpty = 1,
  spBothEndsEmpty = 2,
};

inline bool EndsClear(bool empty1, bool empty2, SpanMode mode) {
  return mode == spBothEndsEmpty ? (empty1 && empty2) : (empty1 || empty2);
}

bool RowSpanClear(const Board& board, int c1, int c2, int row, SpanMode mode);
bool ColumnSpanClear(const Board& board, int r1, int r2, int col, SpanMode mode);

// True when A (x1, y1) and B (x2, y2) hold the same code and a path of at most two turns
// joins them inside the used region. Writes state.Path: the turn points always, the
// PathKind on success only.
bool CanConnect(const Board& board, GameState& state, int x1, int y1, int x2, int y2);

}  // namespace tessolin::core
