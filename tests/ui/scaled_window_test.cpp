// The real window on a scaled screen: sharp pictures, the same play in logical pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include <QMouseEvent>
#include <QScreen>

#include "form_fixture.h"
#include "ui/board_widget.h"
#include "ui/score_form.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

double Ratio() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

TEST(ScaledWindow, PicturesHaveTheScreensPixelsAndAreShownOneToOne) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  ASSERT_GT(Ratio(), 1.0);
  EXPECT_DOUBLE_EQ(f.form->devicePixelRatioF(), Ratio());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const QImage& picture = f.Image()->Picture();
  EXPECT_EQ(picture.size(), QSize(Device(640, Ratio()), Device(550, Ratio())));
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), Ratio());
  // Every cell shows its card drawn for its size on the screen.
  for (int x = 1; x <= f.state.Cols; ++x) {
    for (int y = 1; y <= f.state.Rows; ++y) {
      const QRect cell = DeviceArea(f.state, x, y, Ratio());
      ASSERT_EQ(picture.copy(cell), LoadTileImages().Card(f.board[x][y], cell.size())) << x << "," << y;
    }
  }
  QImage shown = Grab(f.Image());
  shown.setDevicePixelRatio(Ratio());
  EXPECT_EQ(shown, picture) << "the screen shows the picture resampled";

  QTest::keyClick(f.form.get(), Qt::Key_F9);
  const QImage& pause = f.Imagepause()->Picture();
  EXPECT_EQ(pause.size(), picture.size());
  QImage pauseShown = Grab(f.Imagepause());
  pauseShown.setDevicePixelRatio(Ratio());
  EXPECT_EQ(pauseShown, pause);
}

TEST(ScaledWindow, ClicksAtLogicalPointsHitTheSameCellsAndMarkTheirDevicePixels) {
  // The easy board: column 1 spans x 81..119 for the hit test, as at a scale of 1.
  struct Case {
    int x;
    int column;  // 0: ignored
  };
  const Case cases[] = {{80, 0}, {81, 1}, {119, 1}, {120, 2}, {559, 12}, {560, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    const int y = core::CellCentre(core::GeometryOf(f.state), 1, 3).Y;
    if (c.column != 0) f.board[c.column][3] = 5;
    f.flow.DrawBoard();
    const QImage before = f.Image()->Picture().copy();
    f.ClickClient(QPoint(c.x, y));
    if (c.column == 0) {
      EXPECT_EQ(f.state.ClickCount, 0);
      EXPECT_EQ(f.Image()->Picture(), before);
      continue;
    }
    EXPECT_EQ(f.state.ClickCount, 1);
    EXPECT_EQ(f.state.FirstCell, (core::Cell{c.column, 3}));
    const QRect cell = DeviceArea(f.state, c.column, 3, Ratio());
    const QImage& now = f.Image()->Picture();
    int changed = 0;
    for (int py = 0; py < now.height(); ++py) {
      for (int px = 0; px < now.width(); ++px) {
        if (now.pixel(px, py) == before.pixel(px, py)) continue;
        ASSERT_TRUE(cell.contains(px, py)) << px << "," << py;
        ++changed;
      }
    }
    EXPECT_EQ(changed, cell.width() * cell.height()) << "the mark inverts every device pixel of the cell";
  }
}

TEST(ScaledWindow, KeyboardFrameIsDrawnOverTheSharpPicture) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const QImage picture = f.Image()->Picture().copy();
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Right);
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Right);
  ASSERT_EQ(f.Image()->CursorCell(), (core::Cell{2, 1}));
  const QImage shown = Grab(f.Image());
  const QRect cell = DeviceArea(f.state, 2, 1, Ratio());
  for (int px = cell.left(); px <= cell.right(); ++px)
    ASSERT_EQ(shown.pixel(px, cell.top()), kFrameOuter) << px;
  EXPECT_EQ(f.Image()->Picture(), picture) << "the frame went into the picture";
  const QRect other = DeviceArea(f.state, 5, 5, Ratio());
  EXPECT_EQ(shown.copy(other), picture.copy(other));
}

// The frame's lines each keep one width on all four sides, whole device pixels: two logical
// pixels of the outer color, one of the inner, inside the cell's own device pixels; a
// selected card under it shows its inverted pixels everywhere else, up to the cell's edges.
TEST(ScaledWindow, TheFrameOverASelectedCardCoversExactlyItsCellsDevicePixels) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const core::Cell at{3, 2};
  f.board[at.X][at.Y] = 5;
  f.flow.DrawBoard();
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Down);
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Down);
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Right);
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Right);
  ASSERT_EQ(f.Image()->CursorCell(), at);
  QTest::keyClick(f.form->windowHandle(), Qt::Key_Space);
  ASSERT_EQ(f.state.ClickCount, 1) << "the card is selected";
  const QImage& picture = f.Image()->Picture();
  const QImage shown = Grab(f.Image());
  ASSERT_EQ(shown.size(), picture.size());
  const QRect cell = DeviceArea(f.state, at.X, at.Y, Ratio());
  const int outer = Device(2, Ratio()), inner = std::max(1, Device(1, Ratio()));
  const QRect innerRing = cell.adjusted(outer, outer, -outer, -outer);
  const QRect inside = innerRing.adjusted(inner, inner, -inner, -inner);
  for (int py = 0; py < shown.height(); ++py) {
    for (int px = 0; px < shown.width(); ++px) {
      QRgb want = picture.pixel(px, py);
      if (cell.contains(px, py) && !innerRing.contains(px, py)) want = kFrameOuter;
      else if (innerRing.contains(px, py) && !inside.contains(px, py)) want = kFrameInner;
      ASSERT_EQ(shown.pixel(px, py), want) << px << "," << py;
    }
  }
  // The window shows the cell and what is round it as the board has them, one to one,
  // wherever the board lies in it.
  const QPoint origin = f.Image()->mapTo(f.form.get(), QPoint(0, 0));
  const QPoint offset(Device(origin.x(), Ratio()), Device(origin.y(), Ratio()));
  const QRect around = cell.adjusted(-outer, -outer, outer, outer);
  EXPECT_EQ(Grab(f.form.get()).copy(around.translated(offset)), shown.copy(around))
      << "the board at " << origin.y() * Ratio() << " device rows down";
}

TEST(ScaledWindow, TheWindowOpensWhollyOnTheScreenWhereItCan) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  const QRect screen = f.form->screen()->availableGeometry();
  const QRect frame = f.form->frameGeometry();
  const QRect wanted(QPoint(220, 110), frame.size());
  if (screen.contains(wanted)) {
    EXPECT_EQ(frame.topLeft(), wanted.topLeft()) << "a screen with room for its place";
  } else if (frame.width() <= screen.width() && frame.height() <= screen.height()) {
    EXPECT_TRUE(screen.contains(frame)) << "moved onto the screen";
  } else {
    EXPECT_TRUE(screen.contains(frame.topLeft())) << "never off the screen";
    EXPECT_TRUE(frame.left() == screen.left() || frame.right() <= screen.right());
    EXPECT_TRUE(frame.top() == screen.top() || frame.bottom() <= screen.bottom());
  }
  if (Ratio() >= 1.5) {
    EXPECT_FALSE(screen.contains(wanted)) << "this screen has no room for the start position";
  }
}

// The hall of fame has its own fixed place, which a screen scaled by 2 has no room for; it
// comes wholly onto the screen the first time and stays where the player puts it afterwards.
TEST(ScaledWindow, TheHallOfFameOpensWhollyOnTheScreenAndThenStaysWherePut) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  auto* scores = new TScoreForm(f.store, f.form.get());
  f.form->AttachScoreForm(scores);
  scores->ShowNonModal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(scores));
  const QRect screen = scores->screen()->availableGeometry();
  const QRect frame = scores->frameGeometry();
  const QRect wanted(QPoint(413, 320), frame.size());
  EXPECT_TRUE(screen.contains(frame)) << ::testing::PrintToString(frame);
  // Moved only along the sides where it ran off, as far as the screen's edge.
  EXPECT_EQ(frame.left(),
            wanted.right() <= screen.right() ? wanted.left() : screen.right() - frame.width() + 1);
  EXPECT_EQ(frame.top(),
            wanted.bottom() <= screen.bottom() ? wanted.top() : screen.bottom() - frame.height() + 1);
  if (Ratio() == 2) {
    EXPECT_FALSE(screen.contains(wanted)) << "this screen has no room for its place";
  }

  scores->close();
  scores->move(10, 20);
  scores->ShowNonModal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(scores));
  EXPECT_EQ(scores->frameGeometry().topLeft(), QPoint(10, 20));
}

// A click on any device pixel of a card, its outermost ones included, selects that card and
// not its neighbour: the hit test goes by the cells as drawn on whole device pixels.
TEST(ScaledWindow, EachCardsOutermostDevicePixelsSelectThatCard) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const double ratio = Ratio();
  BoardWidget* board = f.Image();
  // As the window system gives a press on a device pixel: at the pixel's own coordinate.
  const auto press = [&](int px, int py) {
    const QPointF at(px / ratio, py / ratio);
    QMouseEvent event(QEvent::MouseButtonPress, at, board->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(board, &event);
  };
  for (int x = 1; x <= f.state.Cols; ++x) {
    for (int y = 1; y <= f.state.Rows; ++y) {
      const QRect cell = DeviceArea(f.state, x, y, ratio);
      const QPoint middle = cell.center();
      const struct {
        const char* side;
        QPoint at;
        bool boardEdge;  // the board's first pixel column and row take no click
      } edges[] = {{"left", {cell.left(), middle.y()}, x == 1},
                   {"right", {cell.right(), middle.y()}, false},
                   {"top", {middle.x(), cell.top()}, y == 1},
                   {"bottom", {middle.x(), cell.bottom()}, false}};
      for (const auto& edge : edges) {
        SCOPED_TRACE(::testing::Message() << "card " << x << "," << y << ", " << edge.side << " edge at "
                                          << edge.at.x() << "," << edge.at.y());
        ASSERT_NE(f.board[x][y], 0);
        f.state.ClickCount = 0;
        press(edge.at.x(), edge.at.y());
        if (edge.boardEdge) {
          EXPECT_EQ(f.state.ClickCount, 0);
          continue;
        }
        EXPECT_EQ(f.state.ClickCount, 1);
        EXPECT_EQ(f.state.FirstCell, (core::Cell{x, y}));
      }
    }
  }
}

}  // namespace

}  // namespace tessolin::ui
