#include "core/geometry.h"

// C++ integer division truncates toward zero, which is the rounding the board uses.
void ScreenToCell(const GameState& state, int& X, int& Y) {
  X = (X - state.OriginX) / state.CellWidth + 1;
  Y = (Y - state.OriginY) / state.CellHeight + 1;
}

PixelRect CellRect(const GameState& state, int col, int row) {
  PixelRect r;
  r.Left = state.OriginX + (col - 1) * state.CellWidth;
  r.Top = state.OriginY + (row - 1) * state.CellHeight;
  r.Right = r.Left + state.CellWidth;
  r.Bottom = r.Top + state.CellHeight;
  return r;
}

PixelPoint CellCentre(const GameState& state, int col, int row) {
  return {col * state.CellWidth + state.OriginX - state.CellWidth / 2,
          row * state.CellHeight + state.OriginY - state.CellHeight / 2};
}
