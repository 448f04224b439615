#include "ui/board_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <QColor>
#include <QPainter>

#include "core/geometry.h"
#include "support/boards.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

bool SameImage(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(DrawBoard, EveryCellShowsItsTileAndAllElseIsBlack) {
  for (int difficulty : {1, 2, 3}) {
    SCOPED_TRACE(difficulty);
    const core::GameState state = core::PresetState(difficulty);
    const core::Board board = MixedBoard(state);
    QImage picture = PictureAt(1.0);
    // Leftovers of earlier drawing must vanish.
    picture.fill(QColor(255, 0, 0));
    MarkCell(picture, core::GeometryOf(state), 2, 2, flow::mkSelection);
    DrawBoard(picture, board, core::GeometryOf(state), LoadTileImages());

    QImage expected = PictureAt(1.0);
    for (int x = 1; x <= state.Cols; ++x) {
      for (int y = 1; y <= state.Rows; ++y) {
        const QRect cell = CellArea(state, x, y);
        ASSERT_TRUE(SameImage(Crop(picture, cell), LoadTileImages()[board[x][y]]))
            << "cell " << x << "," << y;
        QPainter p(&expected);
        p.drawImage(cell.topLeft(), LoadTileImages()[board[x][y]]);
      }
    }
    // Outside the cells (ring, margins) every pixel is black.
    EXPECT_TRUE(SameImage(picture, expected));
  }
}

TEST(DrawBoard, BeforeAnyGameThePictureIsAllBlack) {
  const core::GameState idle;  // Cols and Rows 0
  core::Board board{};
  QImage picture = PictureAt(1.0);
  picture.fill(QColor(0, 0, 255));
  DrawBoard(picture, board, core::GeometryOf(idle), LoadTileImages());
  EXPECT_EQ(CountPixels(picture, picture.rect(), kBlack), 640 * 550);
}

TEST(MarkCell, EachMarkTwiceRestoresTheExactPixels) {
  struct Case {
    const char* what;
    int difficulty, x, y;
    flow::MarkKind kind;
  };
  const Case cases[] = {
      {"selection, first cell", 1, 1, 1, flow::mkSelection},
      {"selection, last cell of hard", 3, 14, 9, flow::mkSelection},
      {"hint, normal", 2, 5, 4, flow::mkHint},
      {"hint, bottom right of easy", 1, 12, 7, flow::mkHint},
      {"hint on an empty cell", 1, 3, 3, flow::mkHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = DrawnScene(c.difficulty);
    s.board[3][3] = 0;
    DrawBoard(s.picture, s.board, core::GeometryOf(s.state), LoadTileImages());
    const QImage before = s.picture;
    MarkCell(s.picture, core::GeometryOf(s.state), c.x, c.y, c.kind);
    EXPECT_FALSE(SameImage(s.picture, before)) << "the mark shows";
    MarkCell(s.picture, core::GeometryOf(s.state), c.x, c.y, c.kind);
    EXPECT_TRUE(SameImage(s.picture, before));
  }
}

TEST(MarkCell, SelectionAndHintOnOneCellUndoInAnyOrder) {
  Scene s = DrawnScene(1);
  const QImage before = s.picture;
  MarkCell(s.picture, core::GeometryOf(s.state), 4, 2, flow::mkSelection);
  MarkCell(s.picture, core::GeometryOf(s.state), 4, 2, flow::mkHint);
  MarkCell(s.picture, core::GeometryOf(s.state), 4, 2, flow::mkSelection);
  MarkCell(s.picture, core::GeometryOf(s.state), 4, 2, flow::mkHint);
  EXPECT_TRUE(SameImage(s.picture, before));
}

TEST(MarkCell, SelectionSwapsBlackAndWhiteOverTheWholeCell) {
  Scene s = DrawnScene(1);
  const int x = 2, y = 3;
  ASSERT_NE(s.board[x][y], 0);
  const QRect cell = CellArea(s.state, x, y);
  const QImage before = s.picture;
  MarkCell(s.picture, core::GeometryOf(s.state), x, y, flow::mkSelection);
  int whiteToBlack = 0, blackToWhite = 0;
  for (int py = cell.top(); py <= cell.bottom(); ++py) {
    for (int px = cell.left(); px <= cell.right(); ++px) {
      const QRgb was = before.pixel(px, py), now = s.picture.pixel(px, py);
      ASSERT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF) << px << "," << py;
      whiteToBlack += was == kWhite && now == kBlack;
      blackToWhite += was == kBlack && now == kWhite;
    }
  }
  EXPECT_GT(whiteToBlack, 900);  // the white card turns dark
  EXPECT_GT(blackToWhite, 170);  // border (176 pixels) and letter turn light
  // Not a pixel outside the cell changes.
  QImage outside = s.picture;
  QPainter(&outside).fillRect(cell, Qt::black);
  QImage outsideBefore = before;
  QPainter(&outsideBefore).fillRect(cell, Qt::black);
  EXPECT_TRUE(SameImage(outside, outsideBefore));
}

TEST(MarkCell, HintHatchesInsideTheOutlineOnly) {
  Scene s = DrawnScene(1);
  const QImage before = s.picture;
  // Two cells whose tops differ by 50 pixels, not a multiple of 8: a pattern tied to the
  // cell instead of the picture's origin shows up as a mismatch between them.
  const int cells[][2] = {{5, 2}, {5, 3}};
  for (auto [x, y] : cells) MarkCell(s.picture, core::GeometryOf(s.state), x, y, flow::mkHint);

  using Residues = bool[8][8];  // by (x mod 8, y mod 8) of the picture
  Residues pattern{};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QRect cell = CellArea(s.state, cells[i][0], cells[i][1]);
    Residues changed{}, unchanged{};
    for (int py = cell.top(); py <= cell.bottom(); ++py) {
      for (int px = cell.left(); px <= cell.right(); ++px) {
        const QRgb was = before.pixel(px, py), now = s.picture.pixel(px, py);
        const bool outline =
            px == cell.left() || px == cell.right() || py == cell.top() || py == cell.bottom();
        if (outline) {
          ASSERT_EQ(now, was) << "outline " << px << "," << py;
        } else if (now != was) {
          ASSERT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF) << "hatch inverts " << px << "," << py;
          changed[px & 7][py & 7] = true;
        } else {
          unchanged[px & 7][py & 7] = true;
        }
      }
    }
    int hatched = 0;
    for (int a = 0; a < 8; ++a) {
      for (int b = 0; b < 8; ++b) {
        // The pattern repeats every 8 pixels: a residue is always hatched or never.
        ASSERT_FALSE(changed[a][b] && unchanged[a][b]) << "residue " << a << "," << b;
        hatched += changed[a][b];
        if (i == 0) pattern[a][b] = changed[a][b];
        else ASSERT_EQ(pattern[a][b], changed[a][b]) << "residue " << a << "," << b;
      }
    }
    EXPECT_EQ(hatched, 16) << "two diagonals through each 8 x 8 block";
  }
  // Lines at 45 degrees both ways: each hatched residue goes on down-right or down-left, and
  // both directions occur.
  int downRight = 0, downLeft = 0;
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      if (!pattern[a][b]) continue;
      const bool right = pattern[(a + 1) & 7][(b + 1) & 7];
      const bool left = pattern[(a + 7) & 7][(b + 1) & 7];
      EXPECT_TRUE(right || left) << a << "," << b;
      downRight += right;
      downLeft += left;
    }
  }
  EXPECT_GE(downRight, 8);
  EXPECT_GE(downLeft, 8);
}

TEST(MarkCell, OtherKindsDrawNothing) {
  for (int kind : {0, 3, -1, 100}) {
    Scene s = DrawnScene(1);
    const QImage before = s.picture;
    MarkCell(s.picture, core::GeometryOf(s.state), 3, 3, static_cast<flow::MarkKind>(kind));
    EXPECT_TRUE(SameImage(s.picture, before)) << kind;
  }
}

// Yellow pixels across a line, on a row or column through one of its segments.
int YellowAcrossRow(const QImage& p, int y, int x0, int x1) {
  return CountPixels(p, QRect(QPoint(x0, y), QPoint(x1, y)), kYellow);
}
int YellowAcrossColumn(const QImage& p, int x, int y0, int y1) {
  return CountPixels(p, QRect(QPoint(x, y0), QPoint(x, y1)), kYellow);
}

TEST(DrawConnectLine, SegmentsRunThroughTheCellCentres) {
  // Easy board: cell (c, r) has its centre at (40c + 60, 50r + 75); the ring's left column
  // (column 0) at x = 60, the ring's top row (row 0) at y = 75.
  struct Case {
    const char* what;
    int x1, y1, x2, y2, t1x, t1y, t2x, t2y;
    core::PathKind kind;
    // Points that must be yellow, and a row or column that the line crosses exactly once.
    std::vector<QPoint> onLine;
    bool acrossRow;  // true: count along row `at`, false: along column `at`
    int at, from, to;
  };
  // clang-format off
  const Case cases[] = {
      {"straight, along row 2", 2, 2, 6, 2, 2, 2, 6, 2, core::pkStraight,
       {{140, 175}, {200, 175}, {300, 175}}, false, 200, 100, 250},
      {"one turn", 3, 1, 5, 4, 3, 4, 0, 0, core::pkOneTurn,
       {{180, 125}, {180, 200}, {180, 275}, {220, 275}, {260, 275}}, true, 200, 100, 300},
      {"two turns round the left ring", 1, 1, 1, 7, 0, 1, 0, 7, core::pkTwoTurns,
       {{100, 125}, {60, 125}, {60, 275}, {60, 425}, {100, 425}}, true, 275, 40, 99},
      {"two turns over the top ring", 2, 1, 11, 1, 2, 0, 11, 0, core::pkTwoTurns,
       {{140, 125}, {140, 75}, {300, 75}, {500, 75}, {500, 125}}, false, 300, 50, 99},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene = DrawnScene(1);
    DrawConnectLine(scene.picture, core::GeometryOf(scene.state), c.x1, c.y1, c.x2, c.y2,
                    {c.t1x, c.t1y, c.t2x, c.t2y, c.kind});
    for (const QPoint& p : c.onLine) EXPECT_EQ(scene.picture.pixel(p), kYellow) << p.x() << "," << p.y();
    // Four pixels wide, centred on the line.
    const int n = c.acrossRow ? YellowAcrossRow(scene.picture, c.at, c.from, c.to)
                              : YellowAcrossColumn(scene.picture, c.at, c.from, c.to);
    EXPECT_EQ(n, 4);
  }
}

TEST(DrawConnectLine, LeavesTheRestOfThePictureAlone) {
  Scene s = DrawnScene(1);
  const QImage before = s.picture;
  DrawConnectLine(s.picture, core::GeometryOf(s.state), 1, 1, 1, 7, {0, 1, 0, 7, core::pkTwoTurns});
  // Only yellow is added, and only in a band around the path.
  const QRect band = QRect(QPoint(56, 121), QPoint(104, 429));
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (s.picture.pixel(x, y) == before.pixel(x, y)) continue;
      ASSERT_EQ(s.picture.pixel(x, y), kYellow);
      ASSERT_TRUE(band.contains(x, y)) << x << "," << y;
    }
  }
}

TEST(DrawConnectLine, PathKindOutsideOneToThreeDrawsNothing) {
  for (int kind : {0, 4, -1, 7}) {
    Scene s = DrawnScene(2);
    const QImage before = s.picture;
    DrawConnectLine(s.picture, core::GeometryOf(s.state), 1, 1, 5, 1,
                    {1, 1, 5, 1, static_cast<core::PathKind>(kind)});
    EXPECT_TRUE(SameImage(s.picture, before)) << kind;
  }
}

TEST(DrawConnectLine, HardBoardRingCentresStayInsideThePicture) {
  Scene s = DrawnScene(3);
  // The bottom ring row of the hard board lies partly below the picture; its centres do not.
  DrawConnectLine(s.picture, core::GeometryOf(s.state), 1, 9, 15, 9, {1, 10, 15, 10, core::pkTwoTurns});
  EXPECT_EQ(s.picture.pixel(60, 535), kYellow);
  EXPECT_EQ(s.picture.pixel(400, 535), kYellow);
  EXPECT_EQ(s.picture.pixel(620, 535), kYellow);
}

}  // namespace

}  // namespace tessolin::ui
