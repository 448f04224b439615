#pragma once

#include <QRect>
#include <QString>

#include "core/state.h"

class QWidget;

namespace tessolin::ui {

// What assistive technology reads off the board picture: the cells as the player sees
// them, the keyboard cursor and the pause. Columns and rows are counted from 1.
class BoardCells {
 public:
  virtual ~BoardCells() = default;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  // The letter on the cell, or "空" for an empty one.
  virtual QString CellName(int col, int row) const = 0;
  virtual bool CellSelected(int col, int row) const = 0;
  // Where the cell lies on the board picture, in its logical pixels.
  virtual QRect CellArea(int col, int row) const = 0;
  virtual core::Cell CursorCell() const = 0;
  virtual QString BoardDescription() const = 0;
};

// What assistive technology reads off a bar that shows a value, such as the time bar.
class BarValue {
 public:
  virtual ~BarValue() = default;
  virtual int BarMinimum() const = 0;
  virtual int BarMaximum() const = 0;
  virtual int BarProgress() const = 0;
};

// Makes every widget that is also BoardCells a table of cells, and every widget that is
// also a BarValue a progress bar, for assistive technology. Safe to call more than once.
void InstallBoardAccessibility();

// Tells assistive technology what changed, when one listens.
void NotifyCursorMoved(QWidget* board, const BoardCells& cells);
void NotifyCellsChanged(QWidget* board);
void NotifyDescriptionChanged(QWidget* board);
void NotifyValueChanged(QWidget* gauge, int value);

}  // namespace tessolin::ui
