// The window moved to a screen of another pixel ratio in the middle of a game.
#include <gtest/gtest.h>

#include <QScreen>

#include "core/scan.h"
#include "form_fixture.h"
#include "ui/board_drawing.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

// Moves the window onto the screen and waits for it to take the screen's ratio.
bool MoveOnto(FormFixture& f, QScreen* screen) {
  f.form->move(screen->geometry().topLeft() + QPoint(40, 40));
  for (int i = 0; i < 100 && f.form->devicePixelRatioF() != screen->devicePixelRatio(); ++i) QTest::qWait(10);
  QTest::qWait(20);
  return f.form->screen() == screen && f.form->devicePixelRatioF() == screen->devicePixelRatio();
}

QImage InvertedCopy(const QImage& image) {
  QImage inverted = image.copy();
  inverted.invertPixels();
  return inverted;
}

// Every cell of the picture at the ratio: its card drawn for its device size, inverted when
// selected; a hinted cell differs from that only by pixels inverted inside its outline, on
// about a quarter of them (the hatch).
void ExpectCells(const FormFixture& f, double ratio, core::Cell selected, core::Cell hint1,
                 core::Cell hint2) {
  const QImage& picture = f.Image()->Picture();
  ASSERT_EQ(picture.devicePixelRatio(), ratio);
  ASSERT_EQ(picture.size(), QSize(Device(640, ratio), Device(550, ratio)));
  const int edge = Device(1, ratio);
  for (int x = 1; x <= f.state.Cols; ++x) {
    for (int y = 1; y <= f.state.Rows; ++y) {
      const core::Cell cell{x, y};
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      const QRect area = DeviceArea(f.state, x, y, ratio);
      const QImage card = LoadTileImages().Card(f.board[x][y], area.size());
      const QImage base = cell == selected ? InvertedCopy(card) : card;
      const QImage shown = picture.copy(area);
      if (cell != hint1 && cell != hint2) {
        ASSERT_EQ(shown, base);
        continue;
      }
      int inverted = 0;
      for (int py = 0; py < base.height(); ++py) {
        for (int px = 0; px < base.width(); ++px) {
          const QRgb now = shown.pixel(px, py) & 0xFFFFFF, was = base.pixel(px, py) & 0xFFFFFF;
          if (now == was) continue;
          ASSERT_EQ(now, ~was & 0xFFFFFF) << "a hinted pixel that is not inverted at " << px << "," << py;
          const bool outline =
              px < edge || py < edge || px >= base.width() - edge || py >= base.height() - edge;
          ASSERT_FALSE(outline) << "the hint changed the outline at " << px << "," << py;
          ++inverted;
        }
      }
      const int inner = (base.width() - 2 * edge) * (base.height() - 2 * edge);
      EXPECT_GT(inverted * 10, inner) << "no hatch";
      EXPECT_LT(inverted * 10, inner * 4) << "more than a hatch";
    }
  }
  QImage shownOnScreen = Grab(f.Image());
  shownOnScreen.setDevicePixelRatio(ratio);
  EXPECT_EQ(shownOnScreen, picture) << "the screen does not show the picture one to one";
}

TEST(ScreenChange, TheBoardIsDrawnAgainForEachRatioWithItsSelectionAndItsHint) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  QScreen* desktop = QGuiApplication::screens()[0];
  QScreen* sharp = QGuiApplication::screens()[1];
  ASSERT_EQ(sharp->devicePixelRatio(), 2.0);
  struct Case {
    const char* what;
    bool selectHinted;
  };
  const Case cases[] = {{"the selection apart from the hint", false},
                        {"the selection on a hinted card", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    ASSERT_TRUE(MoveOnto(f, desktop));
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    core::Cell a, b;
    core::GameState probe = f.state;
    ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b));
    core::Cell selected = a;
    if (!c.selectHinted) {
      selected = SomeTile(f);
      while (selected == a || selected == b) ++selected.X;
    }
    f.ClickClient(Centre(f, selected));
    QTest::keyClick(f.form.get(), Qt::Key_F7);
    ASSERT_EQ(f.state.ClickCount, 1);
    ExpectCells(f, 1.0, selected, a, b);

    for (QScreen* screen : {sharp, desktop, sharp}) {
      SCOPED_TRACE(screen->name().toStdString());
      ASSERT_TRUE(MoveOnto(f, screen));
      ExpectCells(f, screen->devicePixelRatio(), selected, a, b);
    }

    // The selection replayed is the one the game keeps: clicked again, it goes.
    f.ClickClient(Centre(f, selected));
    EXPECT_EQ(f.state.ClickCount, 0);
    ExpectCells(f, 2.0, core::Cell{}, a, b);
  }
}

}  // namespace

}  // namespace tessolin::ui
