#include "ui/gauge.h"

#include <gtest/gtest.h>

#include <climits>

#include <QImage>

#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

TEST(Gauge, EveryValueIsBroughtIntoZeroToHundred) {
  struct Case {
    int set, expected;
  };
  const Case cases[] = {{50, 50},     {0, 0},         {100, 100}, {-1, 0}, {101, 100},
                        {INT_MIN, 0}, {INT_MAX, 100}, {1, 1},     {99, 99}};
  Gauge gauge;
  for (const Case& c : cases) {
    gauge.SetProgress(c.set);
    EXPECT_EQ(gauge.Progress(), c.expected) << c.set;
  }
  gauge.SetProgress(100);
  gauge.SetProgress(gauge.Progress() + 1);  // a removal on a full bar
  EXPECT_EQ(gauge.Progress(), 100);
}

TEST(Gauge, PaintsTheBarInItsColorOnWhiteInsideABorder) {
  struct Case {
    int progress;
    QColor color;
  };
  const Case cases[] = {
      {50, {0, 128, 0}}, {30, {255, 255, 0}}, {10, {255, 0, 0}}, {100, {0, 128, 0}}, {0, {255, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    Gauge gauge;
    gauge.resize(289, 25);
    gauge.SetProgress(c.progress);
    gauge.SetForeColor(c.color);
    const QImage shot = Grab(&gauge);
    ASSERT_EQ(shot.size(), QSize(289, 25));
    // Border all round.
    for (int x = 0; x < 289; ++x) {
      ASSERT_EQ(shot.pixel(x, 0), 0xFF000000u);
      ASSERT_EQ(shot.pixel(x, 24), 0xFF000000u);
    }
    for (int y = 0; y < 25; ++y) {
      ASSERT_EQ(shot.pixel(0, y), 0xFF000000u);
      ASSERT_EQ(shot.pixel(288, y), 0xFF000000u);
    }
    // Along the top row inside the border (above the text) the bar fills its share.
    const int inner = 287;
    const int filled = inner * c.progress / 100;
    for (int x = 1; x <= inner; ++x) {
      const QRgb expected = x <= filled ? c.color.rgb() : 0xFFFFFFFFu;
      ASSERT_EQ(shot.pixel(x, 2), expected) << x;
    }
  }
}

TEST(Gauge, ShowsThePercentageInTheMiddle) {
  Gauge gauge;
  gauge.resize(289, 25);
  gauge.SetProgress(0);
  const QImage empty = gauge.grab().toImage();
  // All white inside except the text: dark pixels sit around the centre only.
  QRect ink;
  for (int y = 1; y < 24; ++y)
    for (int x = 1; x < 288; ++x)
      if (qGray(empty.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), 144, 3);
  EXPECT_NEAR(ink.center().y(), 12, 3);
  gauge.SetProgress(100);
  EXPECT_NE(gauge.grab().toImage(), empty);
}

}  // namespace

}  // namespace tessolin::ui
