#pragma once

#include <memory>

#include <QApplication>
#include <QTest>

#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "records/records.h"
#include "ui/main_form.h"

namespace tessolin::ui {

// The process's single instances, as main.cpp makes them, and the real main window over
// them. Every test gets its own window, destroyed at the end, so no window is left to take
// the next test's keys.
struct FormFixture {
  core::Board board{};
  core::GameState state{};
  records::RecordTable records;
  core::ClockRandom random;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(board, state, records, random);

  // Shortcuts and clicks through the window system need a shown, active window.
  bool ShowActive() {
    form->show();
    QApplication::setActiveWindow(form.get());
    return QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitForWindowActive(form.get());
  }

  // A click as the window system delivers it: the topmost visible widget under the point
  // takes it. Point in client-area coordinates.
  void ClickClient(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* client = form->centralWidget();
    QTest::mouseClick(form->windowHandle(), button, {}, client->mapTo(form.get(), at));
  }
};

}  // namespace tessolin::ui
