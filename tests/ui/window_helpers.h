#pragma once

// What the player sees of the board in the real window.
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QTimerEvent>

#include "core/geometry.h"
#include "form_fixture.h"
#include "ui/board_widget.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

// A tick as Timer1 delivers it, through the application's event boundary.
inline void Tick(FormFixture& f) {
  QTimerEvent tick(f.Timer1()->timerId());
  QCoreApplication::sendEvent(f.Timer1(), &tick);
}

// Ticks until the time is up, closing the time-out's box; with no record broken, no more
// boxes follow.
inline void RunOutOfTime(FormFixture& f) {
  const auto timeUp = WhenShown(QStringLiteral("MessageBox"), [](QWidget* w) {
    if (auto* box = qobject_cast<QDialog*>(w)) box->done(0);
  });
  while (f.Timer1()->isActive()) Tick(f);
}

inline QImage CellPixels(const FormFixture& f, int x, int y) {
  return f.Image()->Picture().copy(CellArea(f.state, x, y));
}

// The picture shows exactly what the board holds.
inline bool PictureShowsBoard(const FormFixture& f) {
  for (int x = 1; x <= f.state.Cols; ++x)
    for (int y = 1; y <= f.state.Rows; ++y)
      if (CellPixels(f, x, y) != LoadTileImages()[f.board[x][y]]) return false;
  return true;
}

inline QPoint Centre(const FormFixture& f, core::Cell c) {
  const core::PixelPoint p = core::CellCentre(core::GeometryOf(f.state), c.X, c.Y);
  return QPoint(p.X, p.Y);
}

inline core::Cell SomeTile(const FormFixture& f) {
  for (int x = 1; x <= f.state.Cols; ++x)
    for (int y = 1; y <= f.state.Rows; ++y)
      if (f.board[x][y] != 0) return core::Cell{x, y};
  return core::Cell{};
}

inline bool Inverted(const QImage& now, const QImage& was) {
  for (int y = 0; y < was.height(); ++y)
    for (int x = 0; x < was.width(); ++x)
      if ((now.pixel(x, y) & 0xFFFFFF) != (~was.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

}  // namespace tessolin::ui
