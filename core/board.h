#pragma once

#include <array>
#include <cassert>
#include <cstddef>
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

// The rules count cells in int; the grid is indexed by size_t. Every access turns the one
// into the other here, and a debug build stops at the first index off the grid.
constexpr std::size_t GridIndex(int i, int count) {
  assert(i >= 0 && i < count);
  (void)count;
  return static_cast<std::size_t>(i);
}

// A value of T for every cell of the grid, indexed column first: grid[x][y] is column x,
// row y. A value: copies are grids of their own. Like a plain array, a grid made with {}
// (or living for the whole process) is all zero, and one made without is left as it comes.
template <typename T>
class CellGrid {
 public:
  class Column {
   public:
    constexpr T& operator[](int y) { return cells_[GridIndex(y, kGridRows)]; }
    constexpr const T& operator[](int y) const { return cells_[GridIndex(y, kGridRows)]; }
    friend constexpr bool operator==(const Column&, const Column&) = default;

   private:
    std::array<T, kGridRows> cells_;
  };

  constexpr Column& operator[](int x) { return columns_[GridIndex(x, kGridCols)]; }
  constexpr const Column& operator[](int x) const { return columns_[GridIndex(x, kGridCols)]; }
  friend constexpr bool operator==(const CellGrid&, const CellGrid&) = default;

 private:
  std::array<Column, kGridCols> columns_;
};

// The tiles: board[x][y] is the code at column x, row y.
using Board = CellGrid<TileCode>;

}  // namespace tessolin::core
