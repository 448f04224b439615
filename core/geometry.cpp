#include "core/geometry.h"

namespace tessolin::core {

BoardGeometry GeometryOf(const GameState& state) {
  return {state.Cols, state.Rows, state.OriginX, state.OriginY, state.CellWidth, state.CellHeight};
}

// C++ integer division truncates toward zero, which is the rounding the board uses.
void ScreenToCell(const BoardGeometry& geometry, int& X, int& Y) {
  X = (X - geometry.OriginX) / geometry.CellWidth + 1;
  Y = (Y - geometry.OriginY) / geometry.CellHeight + 1;
}

PixelRect CellRect(const BoardGeometry& geometry, int col, int row) {
  PixelRect r;
  r.Left = geometry.OriginX + (col - 1) * geometry.CellWidth;
  r.Top = geometry.OriginY + (row - 1) * geometry.CellHeight;
  r.Right = r.Left + geometry.CellWidth;
  r.Bottom = r.Top + geometry.CellHeight;
  return r;
}

PixelPoint CellCentre(const BoardGeometry& geometry, int col, int row) {
  return {col * geometry.CellWidth + geometry.OriginX - geometry.CellWidth / 2,
          row * geometry.CellHeight + geometry.OriginY - geometry.CellHeight / 2};
}

}  // namespace tessolin::core
