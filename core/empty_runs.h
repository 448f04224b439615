#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"

namespace tessolin::core {

// For every cell of the used region, the nearest occupied cell in each of the four
// directions, so that any span test becomes a comparison. -1 (left, up) and Cols + 2 or
// Rows + 2 (right, down) mean none inside the used region.
struct EmptyRuns {
  using Grid = CellGrid<std::int8_t>;
  Grid Left;
  Grid Right;
  Grid Up;
  Grid Down;
};

void BuildEmptyRuns(const Board& board, int cols, int rows, EmptyRuns& runs);

// The verdict CanConnect gives for two distinct occupied cells with the same code, without
// recording a path.
bool Joinable(const Board& board, const EmptyRuns& runs, int x1, int y1, int x2, int y2);

}  // namespace tessolin::core
