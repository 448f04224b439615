#include "core/geometry.h"

#include <gtest/gtest.h>

#include "core/preset.h"
#include "support/boards.h"

namespace tessolin::core {

namespace {

TEST(ApplyPresetTest, WritesTheRowAndTheCommonValues) {
  struct Case {
    int difficulty, cols, rows, originX, originY, kinds;
  };
  for (const Case& c :
       {Case{1, 12, 7, 80, 100, 21}, Case{2, 13, 8, 60, 80, 26}, Case{3, 14, 9, 40, 60, 21}}) {
    SCOPED_TRACE(c.difficulty);
    GameState state;
    state.Stage = 5;
    state.Score = 1234;
    state.ClickCount = 1;
    state.HasMove = true;
    ApplyPreset(state, c.difficulty);
    EXPECT_EQ(state.Difficulty, c.difficulty);
    EXPECT_EQ(state.Stage, 1);
    EXPECT_EQ(state.Cols, c.cols);
    EXPECT_EQ(state.Rows, c.rows);
    EXPECT_EQ(state.OriginX, c.originX);
    EXPECT_EQ(state.OriginY, c.originY);
    EXPECT_EQ(state.CellWidth, 40);
    EXPECT_EQ(state.CellHeight, 50);
    EXPECT_EQ(state.KindCount, c.kinds);
    EXPECT_EQ(state.TilesLeft, c.cols * c.rows);
    EXPECT_EQ((c.cols * c.rows) % (2 * c.kinds), 0) << "every code an even number of times";
    EXPECT_EQ(state.TimeBonus, 1);
    EXPECT_EQ(state.PauseMs, 500);
    EXPECT_EQ(state.PairPoints, 50);
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.ClickCount, 1) << "the selection belongs to the game start";
    EXPECT_TRUE(state.HasMove);
  }
}

TEST(ApplyPresetTest, UnknownDifficultyChangesNothing) {
  for (int difficulty : {0, 4, -1}) {
    GameState state = PresetState(2);
    state.Score = 77;
    ApplyPreset(state, difficulty);
    EXPECT_EQ(state.Difficulty, 2);
    EXPECT_EQ(state.Cols, 13);
    EXPECT_EQ(state.Score, 77);
  }
}

TEST(ScreenToCellTest, PixelsToCells) {
  struct Case {
    int difficulty, x, y, col, row;
    const char* what;
  };
  const Case cases[] = {
      {1, 81, 101, 1, 1, "just inside"},
      {1, 119, 149, 1, 1, "last pixel of the first cell"},
      {1, 120, 150, 2, 2, "first pixel of the next cell"},
      {1, 559, 449, 12, 7, "last pixel of the board"},
      {1, 80, 100, 1, 1, "left and top edges belong to the cell"},
      {1, 80 + 3 * 40, 100 + 2 * 50, 4, 3, "edge k belongs to column k + 1"},
      {1, 80 + 3 * 40 - 1, 100 + 2 * 50 - 1, 3, 2, "the pixel before belongs to column k"},
      {1, 79, 99, 1, 1, "small negative offsets truncate toward zero"},
      {1, 80 - 39, 100 - 49, 1, 1, "up to one cell less one"},
      {1, 80 - 40, 100 - 50, 0, 0, "a whole cell out reaches the ring"},
      {1, 560, 450, 13, 8, "right of the board gives columns beyond"},
      {3, 40, 60, 1, 1, "hard origin"},
      {3, 599, 509, 14, 9, "hard last pixel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameState state = PresetState(c.difficulty);
    int x = c.x;
    int y = c.y;
    ScreenToCell(GeometryOf(state), x, y);
    EXPECT_EQ(x, c.col);
    EXPECT_EQ(y, c.row);
  }
}

TEST(CellRectTest, RectanglesAndCentres) {
  struct Case {
    int difficulty, col, row;
    PixelRect rect;
    PixelPoint centre;
  };
  const Case cases[] = {
      {1, 1, 1, {80, 100, 120, 150}, {100, 125}},    {1, 12, 7, {520, 400, 560, 450}, {540, 425}},
      {1, 0, 0, {40, 50, 80, 100}, {60, 75}},        {1, 13, 8, {560, 450, 600, 500}, {580, 475}},
      {3, 15, 10, {600, 510, 640, 560}, {620, 535}}, {3, 0, 0, {0, 10, 40, 60}, {20, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.difficulty << ": " << c.col << "," << c.row);
    const GameState state = PresetState(c.difficulty);
    EXPECT_EQ(CellRect(GeometryOf(state), c.col, c.row), c.rect);
    EXPECT_EQ(CellCentre(GeometryOf(state), c.col, c.row), c.centre);
  }
}

TEST(CellRectTest, OddSizesPutTheCentreRightOfAndBelowTheMiddle) {
  GameState state;
  state.OriginX = 10;
  state.OriginY = 20;
  state.CellWidth = 41;
  state.CellHeight = 7;
  const PixelRect rect = CellRect(GeometryOf(state), 2, 3);
  EXPECT_EQ(rect, (PixelRect{51, 34, 92, 41}));
  EXPECT_EQ(CellCentre(GeometryOf(state), 2, 3), (PixelPoint{51 + 21, 34 + 4}));
}

}  // namespace

}  // namespace tessolin::core
