#pragma once

#include "core/state.h"

namespace tessolin::core {

// Where the board lies in the board picture: what drawing and hit testing need of the
// state, and all that changes only when a game starts.
struct BoardGeometry {
  int Cols = 0;
  int Rows = 0;
  int OriginX = 0;
  int OriginY = 0;
  int CellWidth = 0;
  int CellHeight = 0;
  friend bool operator==(const BoardGeometry&, const BoardGeometry&) = default;
};

BoardGeometry GeometryOf(const GameState& state);

// Right and bottom edges are exclusive: the rectangle covers CellWidth x CellHeight pixels.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// On entry X, Y are board-picture pixels; on return the column and row. No range check:
// callers test that the point lies inside the tile area first.
void ScreenToCell(const BoardGeometry& geometry, int& X, int& Y);

// Both hold for ring cells too (column 0 or Cols + 1, row 0 or Rows + 1).
PixelRect CellRect(const BoardGeometry& geometry, int col, int row);
PixelPoint CellCentre(const BoardGeometry& geometry, int col, int row);

}  // namespace tessolin::core
