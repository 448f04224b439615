#pragma once

#include <QRect>
#include <QString>

#include "core/state.h"

class QAccessibleEvent;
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
  // The card the game holds selected, whether or not its mark is still drawn.
  virtual bool CellSelected(int col, int row) const = 0;
  // "提示" on a card that carries the hint's mark, else nothing.
  virtual QString CellDescription(int col, int row) const = 0;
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

// What assistive technology reads off a widget that only speaks: the sentence it holds, as
// a notification (a notice, which is spoken as it shows) or as a status bar.
class SpokenText {
 public:
  virtual ~SpokenText() = default;
  virtual QString Spoken() const = 0;
  virtual bool IsNotice() const = 0;
};

// Makes every widget that is also BoardCells a table of cells, every widget that is also a
// BarValue a progress bar, and every widget that is also SpokenText a notification or a
// status bar, for assistive technology. Safe to call more than once.
void InstallBoardAccessibility();

// Hears every notification below as it goes to assistive technology, whether or not any
// listens on the platform: the sentences said and what changed on the board.
class AccessibilityListener {
 public:
  virtual ~AccessibilityListener() = default;
  virtual void Heard(QAccessibleEvent& event) = 0;
};
// At most one at a time; nullptr for none.
void SetAccessibilityListener(AccessibilityListener* listener);

// Tells assistive technology what changed, when one listens.
void NotifyCursorMoved(QWidget* board, const BoardCells& cells);
void NotifyCellsChanged(QWidget* board);
void NotifyDescriptionChanged(QWidget* board);
// One cell's name, description or selected state, the cell counted from 1.
void NotifyCellNameChanged(QWidget* board, const BoardCells& cells, int col, int row);
void NotifyCellDescriptionChanged(QWidget* board, const BoardCells& cells, int col, int row);
void NotifyCellSelectionChanged(QWidget* board, const BoardCells& cells, int col, int row);
// The bar's value, in its description.
void NotifyGaugeChanged(QWidget* gauge);
// A new sentence said: the announcer takes it as its name, and the notice that says it
// shows on the bus.
void NotifyAnnounced(QWidget* announcer, QWidget* notice);

}  // namespace tessolin::ui
