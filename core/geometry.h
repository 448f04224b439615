#pragma once

#include "core/state.h"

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
void ScreenToCell(const GameState& state, int& X, int& Y);

// Both hold for ring cells too (column 0 or Cols + 1, row 0 or Rows + 1).
PixelRect CellRect(const GameState& state, int col, int row);
PixelPoint CellCentre(const GameState& state, int col, int row);
