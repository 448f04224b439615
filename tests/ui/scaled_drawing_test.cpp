// The board, the marks, the path, the cards and the pause picture drawn for a scaled screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include <QFile>
#include <QLabel>

#include "core/geometry.h"
#include "support/boards.h"
#include "ui/board_drawing.h"
#include "ui/gauge.h"
#include "ui/tile_art.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

TEST(DrawingAtRatio, CardsAreDrawnForTheRatioNotBlownUp) {
  for (double ratio : {2.0, 1.5, 3.0}) {
    SCOPED_TRACE(ratio);
    const Scene s = DrawnScene(1, ratio);
    int letters = 0;
    for (int x = 1; x <= s.state.Cols; ++x) {
      for (int y = 1; y <= s.state.Rows && letters < 26; ++y) {
        const core::TileCode code = s.board[x][y];
        if (code == 0) continue;
        ++letters;
        SCOPED_TRACE(code);
        const QRect area = DeviceArea(s.state, x, y, ratio);
        const QImage cell = s.picture.copy(area);
        const QImage& small = LoadTileImages()[code];
        const QImage blownUp = small.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int same = 0;
        std::set<QRgb> used;
        for (int py = 0; py < cell.height(); ++py) {
          for (int px = 0; px < cell.width(); ++px) {
            used.insert(cell.pixel(px, py));
            same += cell.pixel(px, py) == blownUp.pixel(px, py);
          }
        }
        const int all = cell.width() * cell.height();
        EXPECT_LT(same, all - 20) << "a pixel-for-pixel enlargement of the small card";
        EXPECT_GT(same, all * 85 / 100) << "not the same design";
        for (QRgb p : used) EXPECT_TRUE(p == kBlack || p == kWhite || p == kGrey || p == kSilver);
        // The same border all round, the card's outermost unit.
        for (int px = 0; px < cell.width(); ++px) {
          ASSERT_EQ(cell.pixel(px, 0), kBlack);
          ASSERT_EQ(cell.pixel(px, cell.height() - 1), kBlack);
        }
        for (int py = 0; py < cell.height(); ++py) {
          ASSERT_EQ(cell.pixel(0, py), kBlack);
          ASSERT_EQ(cell.pixel(cell.width() - 1, py), kBlack);
        }
        // The glyph stands where it stands on the small card, scaled.
        const QRect ink = CardInk(cell, static_cast<int>(std::ceil(ratio))), smallInk = CardInk(small);
        EXPECT_NEAR(ink.left(), smallInk.left() * ratio, ratio + 1);
        EXPECT_NEAR(ink.right(), (smallInk.right() + 1) * ratio, ratio + 1);
        EXPECT_NEAR(ink.top(), smallInk.top() * ratio, ratio + 1);
        EXPECT_NEAR(ink.bottom(), (smallInk.bottom() + 1) * ratio, ratio + 1);
      }
    }
    EXPECT_EQ(letters, 26);
  }
}

TEST(DrawingAtRatio, CellsMeetWithoutGapsAndAllElseIsBlack) {
  // At 1.25 a 50-pixel row is 62.5 device pixels: rows alternate between 62 and 63.
  for (double ratio : {2.0, 1.5, 1.25, 1.75, 2.5}) {
    for (int difficulty : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << ratio << " " << difficulty);
      Scene s = DrawnScene(difficulty, ratio);
      // Leftovers of earlier drawing must vanish.
      s.picture.fill(QColor(255, 0, 0));
      DrawBoard(s.picture, s.board, core::GeometryOf(s.state), LoadTileImages());
      const QRect board =
          DeviceArea(s.state, 1, 1, ratio) | DeviceArea(s.state, s.state.Cols, s.state.Rows, ratio);
      for (int py = 0; py < s.picture.height(); ++py)
        for (int px = 0; px < s.picture.width(); ++px)
          if (!board.contains(px, py)) {
            ASSERT_EQ(s.picture.pixel(px, py), kBlack) << px << "," << py;
          }
      for (int x = 1; x <= s.state.Cols; ++x) {
        for (int y = 1; y <= s.state.Rows; ++y) {
          const QRect area = DeviceArea(s.state, x, y, ratio);
          const QImage want = LoadTileImages().Card(s.board[x][y], area.size());
          ASSERT_EQ(s.picture.copy(area), want) << x << "," << y;
        }
      }
      // Two neighbouring letter cards are parted by their two borders, 2 logical pixels.
      for (int y = 1; y <= s.state.Rows; ++y) {
        if (s.board[1][y] == 0 || s.board[2][y] == 0) continue;
        const int row = DeviceArea(s.state, 1, y, ratio).center().y();
        int left = DeviceArea(s.state, 2, y, ratio).left(), right = left;
        while (s.picture.pixel(left - 1, row) == kBlack) --left;
        while (s.picture.pixel(right, row) == kBlack) ++right;
        EXPECT_NEAR(right - left, 2 * ratio, 0.5 + (ratio != std::floor(ratio))) << "row " << y;
      }
    }
  }
}

TEST(DrawingAtRatio, MarksInvertExactlyTheCellsDevicePixelsAndTwiceRestoreThem) {
  struct Case {
    const char* what;
    double ratio;
    int difficulty, x, y;
    flow::MarkKind kind;
  };
  const Case cases[] = {
      {"selection at 2", 2.0, 1, 1, 1, flow::mkSelection},
      {"selection at 1.5, hard corner", 1.5, 3, 14, 9, flow::mkSelection},
      {"selection at 1.25, odd row", 1.25, 2, 4, 3, flow::mkSelection},
      {"selection at 1.75, odd row", 1.75, 1, 3, 2, flow::mkSelection},
      {"selection at 2.5, hard corner", 2.5, 3, 14, 9, flow::mkSelection},
      {"hint at 2", 2.0, 2, 5, 4, flow::mkHint},
      {"hint at 1.25", 1.25, 1, 12, 7, flow::mkHint},
      {"hint at 1.5", 1.5, 2, 3, 5, flow::mkHint},
      {"hint at 1.75", 1.75, 1, 3, 2, flow::mkHint},
      {"hint at 2.5", 2.5, 3, 7, 6, flow::mkHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = DrawnScene(c.difficulty, c.ratio);
    const QImage before = s.picture.copy();
    const QRect area = DeviceArea(s.state, c.x, c.y, c.ratio);
    MarkCell(s.picture, core::GeometryOf(s.state), c.x, c.y, c.kind);
    int inverted = 0;
    for (int py = 0; py < s.picture.height(); ++py) {
      for (int px = 0; px < s.picture.width(); ++px) {
        const QRgb was = before.pixel(px, py), now = s.picture.pixel(px, py);
        if (now == was) continue;
        ASSERT_TRUE(area.contains(px, py)) << "outside the cell " << px << "," << py;
        ASSERT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF) << px << "," << py;
        ++inverted;
      }
    }
    if (c.kind == flow::mkSelection)
      EXPECT_EQ(inverted, area.width() * area.height()) << "every device pixel";
    else EXPECT_GT(inverted, area.width() * area.height() / 8);
    MarkCell(s.picture, core::GeometryOf(s.state), c.x, c.y, c.kind);
    EXPECT_TRUE(SameBits(s.picture, before)) << "byte for byte";
  }
}

TEST(DrawingAtRatio, HintHatchKeepsItsLogicalPatternWithLinesRatioPixelsWide) {
  for (double ratio : {2.0, 1.5, 1.25, 1.75, 2.5}) {
    SCOPED_TRACE(ratio);
    const int period = static_cast<int>(8 * ratio);  // 16 and 12 device pixels
    Scene s = DrawnScene(1, ratio);
    const QImage before = s.picture.copy();
    // Cell tops 50 logical pixels apart, not a multiple of 8: a pattern tied to the cell
    // instead of the picture's origin shows up as a mismatch between them.
    const int cells[][2] = {{5, 2}, {5, 3}};
    for (auto [x, y] : cells) MarkCell(s.picture, core::GeometryOf(s.state), x, y, flow::mkHint);

    const auto side = static_cast<std::size_t>(period);
    std::vector<std::vector<int>> seen(side, std::vector<int>(side, -1));
    std::map<int, int> runLengths;
    for (auto [x, y] : cells) {
      const QRect area = DeviceArea(s.state, x, y, ratio);
      // The outline, one logical pixel of the cell's edge, stays as it was.
      const core::PixelRect cell = core::CellRect(core::GeometryOf(s.state), x, y);
      const QRect inside(QPoint(Device(cell.Left + 1, ratio), Device(cell.Top + 1, ratio)),
                         QPoint(Device(cell.Right - 1, ratio) - 1, Device(cell.Bottom - 1, ratio) - 1));
      for (int py = area.top(); py <= area.bottom(); ++py) {
        int run = 0;
        for (int px = area.left(); px <= area.right() + 1; ++px) {
          const bool changed = px <= area.right() && s.picture.pixel(px, py) != before.pixel(px, py);
          if (changed) {
            ASSERT_TRUE(inside.contains(px, py)) << "outline " << px << "," << py;
            ASSERT_EQ(s.picture.pixel(px, py) & 0xFFFFFF, ~before.pixel(px, py) & 0xFFFFFF);
          }
          if (inside.contains(px, py)) {
            int& residue = seen[static_cast<std::size_t>(px % period)][static_cast<std::size_t>(py % period)];
            ASSERT_TRUE(residue == -1 || residue == changed) << "not periodic at " << px << "," << py;
            residue = changed;
          }
          if (changed) {
            ++run;
          } else if (run > 0) {
            // Where the two diagonals cross their runs merge, and the outline cuts them
            // short; count the whole lone lines.
            const bool cut = px - run == inside.left() || px - 1 == inside.right();
            if (!cut) ++runLengths[run];
            run = 0;
          }
        }
      }
      // The same logical pattern, aligned to the picture's origin: the lines pass through the
      // centres of the logical pixels of the 8 x 8 cross-hatch (at least half of the device
      // pixels touching such a centre are on a line) and keep clear of the logical pixels
      // two or more away from both diagonals.
      const auto changedAt = [&](int px, int py) { return s.picture.pixel(px, py) != before.pixel(px, py); };
      const auto touching = [](double at) {
        std::vector<int> pixels{static_cast<int>(std::floor(at))};
        if (at == std::floor(at)) pixels.push_back(static_cast<int>(at) - 1);
        return pixels;
      };
      const auto logical = [ratio](int device) {
        return static_cast<int>(std::floor((device + 0.5) / ratio));
      };
      for (int ly = logical(inside.top()) + 1; ly < logical(inside.bottom()); ++ly) {
        for (int lx = logical(inside.left()) + 1; lx < logical(inside.right()); ++lx) {
          const int m1 = ((lx - ly) % 8 + 8) % 8, m2 = ((lx + ly - 7) % 8 + 8) % 8;
          const int d = std::min({m1, 8 - m1, m2, 8 - m2});
          if (d == 0) {
            int on = 0, all = 0;
            for (int px : touching((lx + 0.5) * ratio))
              for (int py : touching((ly + 0.5) * ratio)) ++all, on += changedAt(px, py);
            ASSERT_GE(2 * on, all) << "off the line at " << lx << "," << ly;
          } else if (d >= 2) {
            for (int py = inside.top(); py <= inside.bottom(); ++py)
              for (int px = inside.left(); px <= inside.right(); ++px)
                if (logical(px) == lx && logical(py) == ly) {
                  ASSERT_FALSE(changedAt(px, py)) << lx << "," << ly;
                }
          }
        }
      }
    }
    // A 45-degree line is equally wide on every row: r, to the nearest whole pixel.
    const double width = std::round(ratio);
    int runs = 0;
    for (auto [length, count] : runLengths) runs += count;
    EXPECT_GT(runLengths[static_cast<int>(width)], runs * 3 / 4) << "line width along a row";
    int hatched = 0;
    for (const auto& column : seen)
      for (int v : column) hatched += v == 1;
    // Two diagonals of that width in each period, less where they cross.
    EXPECT_NEAR(static_cast<double>(hatched) / (period * period), 2 * width / period, 0.03);
  }
}

TEST(DrawingAtRatio, PathIsYellowFourLogicalPixelsWideThroughTheSameCentres) {
  for (double ratio : {2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    Scene s = DrawnScene(1, ratio);
    const QImage before = s.picture.copy();
    // Two turns round the left ring of the easy board: centres (100,125), (60,125),
    // (60,425), (100,425).
    DrawConnectLine(s.picture, core::GeometryOf(s.state), 1, 1, 1, 7, {0, 1, 0, 7, core::pkTwoTurns});
    for (QPoint p : {QPoint(100, 125), QPoint(60, 125), QPoint(60, 275), QPoint(60, 425), QPoint(100, 425)})
      EXPECT_EQ(s.picture.pixel(Device(p.x(), ratio), Device(p.y(), ratio)), kYellow)
          << p.x() << "," << p.y();
    // Across the vertical segment at logical y = 275: 4 logical pixels of yellow.
    const int row = Device(275, ratio);
    EXPECT_EQ(CountPixels(s.picture, QRect(QPoint(Device(40, ratio), row), QPoint(Device(99, ratio), row)),
                          kYellow),
              Device(4, ratio));
    // No smoothing: every changed pixel is the pure yellow.
    for (int py = 0; py < s.picture.height(); ++py)
      for (int px = 0; px < s.picture.width(); ++px)
        if (s.picture.pixel(px, py) != before.pixel(px, py)) {
          ASSERT_EQ(s.picture.pixel(px, py), kYellow);
        }
  }
}

TEST(TileOutlines, TheEmbeddedPicturesAreTheOutlinesDrawnAtTheirOwnSize) {
  QFile file(QStringLiteral(":/outlines.dat"));
  LoadTileImages();  // makes the resources available
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TileOutlines outlines;
  ASSERT_TRUE(LoadOutlines(file.readAll(), outlines));
  for (int code = 0; code < kTileImageCount; ++code) {
    EXPECT_EQ(DrawCard(outlines.Letters[static_cast<std::size_t>(code)], QSize(40, 50)).convertToFormat(QImage::Format_RGB32),
              LoadTileImages()[code])
        << code;
  }
  EXPECT_EQ(DrawPause(outlines.Pause, QSize(640, 550)).convertToFormat(QImage::Format_RGB32),
            LoadPausePicture());
}

TEST(TileOutlines, DamagedDataIsRefusedAndLeavesTheOutlinesAlone) {
  TileOutlines good;
  good.Letters[1].addRect(5, 5, 10, 10);
  good.Pause.addRect(1, 2, 3, 4);
  const QByteArray data = SaveOutlines(good);
  QByteArray wrongMagic = data;
  wrongMagic[0] = static_cast<char>(wrongMagic[0] ^ 0x40);
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"wrong magic", wrongMagic},
      {"cut short", data.left(data.size() - 3)},
      {"header only", data.left(12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TileOutlines kept;
    kept.Pause.addEllipse(0, 0, 7, 7);
    const QPainterPath before = kept.Pause;
    EXPECT_FALSE(LoadOutlines(c.bytes, kept));
    EXPECT_EQ(kept.Pause, before);
  }
  TileOutlines loaded;
  ASSERT_TRUE(LoadOutlines(data, loaded));
  EXPECT_EQ(loaded.Letters[1], good.Letters[1]);
  EXPECT_EQ(loaded.Pause, good.Pause);
}

TEST(PausePicture, AtRatioTwoItIsDrawnSharpInTheSamePlace) {
  const QImage pause = PausePictureAt(2.0);
  ASSERT_EQ(pause.size(), QSize(1280, 1100));
  EXPECT_EQ(pause.devicePixelRatio(), 2.0);
  QRect yellow;
  for (int y = 0; y < pause.height(); ++y) {
    for (int x = 0; x < pause.width(); ++x) {
      const QRgb p = pause.pixel(x, y);
      ASSERT_TRUE(p == kBlack || p == kYellow || p == 0xFF808000) << x << "," << y;
      if (p != kBlack) yellow |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_NEAR(yellow.left(), 2 * 208, 6);
  EXPECT_NEAR(yellow.right(), 2 * 437, 6);
  EXPECT_NEAR(yellow.top(), 2 * 212, 6);
  EXPECT_NEAR(yellow.bottom(), 2 * 276, 6);
  QImage blownUp = LoadPausePicture().scaled(pause.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  blownUp.setDevicePixelRatio(2.0);
  EXPECT_NE(pause, blownUp);
  EXPECT_EQ(PausePictureAt(1.0), LoadPausePicture());
}

// Text drawn through Qt at a ratio is rendered at that ratio, not enlarged afterwards.
TEST(WidgetsAtRatio, TimeBarAndLabelsDrawTheirTextAtTheRatio) {
  Gauge gauge;
  gauge.resize(289, 25);
  gauge.SetProgress(37);
  QLabel label(QStringLiteral("第3关：从下到上"));
  QFont stage;
  stage.setPixelSize(21);
  label.setFont(stage);
  label.resize(200, 33);
  for (QWidget* w : {static_cast<QWidget*>(&gauge), static_cast<QWidget*>(&label)}) {
    SCOPED_TRACE(w->metaObject()->className());
    QImage one(w->size(), QImage::Format_RGB32);
    one.fill(Qt::black);
    w->render(&one);
    QImage two(w->size() * 2, QImage::Format_RGB32);
    two.setDevicePixelRatio(2.0);
    two.fill(Qt::black);
    w->render(&two);
    QImage blownUp = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differ = 0;
    for (int y = 0; y < two.height(); ++y)
      for (int x = 0; x < two.width(); ++x) differ += two.pixel(x, y) != blownUp.pixel(x, y);
    EXPECT_GT(differ, 50) << "the text is an enlargement";
  }
}

}  // namespace

}  // namespace tessolin::ui
