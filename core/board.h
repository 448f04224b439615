#pragma once

#include <array>
#include <cstdint>

namespace tessolin::core {

// 0 is an empty cell; 1 to 26 are the letters a to z.
using TileCode = std::int32_t;
inline constexpr TileCode kLetterCount = 26;
inline constexpr int kTileCodeCount = kLetterCount + 1;  // the empty cell's 0 and the letters

// Declared capacity: 41 columns (0..40) of 31 rows (0..30). It holds any board of up to
// 39 x 29 tiles with its ring, plus the cells one step beyond the ring that the shifts read.
inline constexpr int kGridCols = 41;
inline constexpr int kGridRows = 31;

// Indexed column first: Board[x][y] is column x, row y.
using Board = std::array<std::array<TileCode, kGridRows>, kGridCols>;

}  // namespace tessolin::core
