#include "core/shift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_text.h"

namespace tessolin::core {

namespace {

struct LineCase {
  std::vector<int> modes;
  const char* before;
  const char* after;
};

// Column lines are written into every column of a 12-column board, row lines into every row
// of a 7-row board, so a mix-up between lines shows as well.
void CheckColumns(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    for (int mode : c.modes) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << c.before);
      const int rows = static_cast<int>(std::string(c.before).size());
      GameState state = StateFor(12, rows);
      state.Stage = mode;
      Board board{};
      for (int col = 1; col <= state.Cols; ++col) PutColumn(board, col, c.before);
      ShiftTiles(board, state);
      for (int col = 1; col <= state.Cols; ++col) {
        ASSERT_EQ(ColumnText(board, col, rows), c.after) << "column " << col;
      }
    }
  }
}

void CheckRows(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    for (int mode : c.modes) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << c.before);
      const int cols = static_cast<int>(std::string(c.before).size());
      GameState state = StateFor(cols, 7);
      state.Stage = mode;
      Board board{};
      for (int row = 1; row <= state.Rows; ++row) PutRow(board, row, c.before);
      ShiftTiles(board, state);
      for (int row = 1; row <= state.Rows; ++row) {
        ASSERT_EQ(RowText(board, row, cols), c.after) << "row " << row;
      }
    }
  }
}

const std::vector<int> kGatherColumns = {smSplitTopBottom, smGatherTopBottom};

TEST(ShiftTilesTest, ColumnModes) {
  CheckColumns({
      {{smTopToBottom}, "ab.d.fg", "..abdfg"},
      {{smTopToBottom}, "abc..fg", "..abcfg"},
      {{smBottomToTop}, "ab.d.fg", "abdfg.."},
      {{smBottomToTop}, "ab..efg", "abefg.."},
      {kGatherColumns, "ab..efg", ".abefg."},
      {kGatherColumns, "a.cde.g", ".acdeg."},
      {kGatherColumns, "abcde..", "abcde.."},
      {kGatherColumns, "....ef.", "..ef..."},
      {kGatherColumns, "abc..fgh", ".abcfgh."},
      {{smNone}, "ab.d.fg", "ab.d.fg"},
  });
}

TEST(ShiftTilesTest, RowModes) {
  CheckRows({
      {{smSplitLeftRight}, "ab..efghijkl", "abef..ghijkl"},
      {{smSplitLeftRight}, "abcdef..ijkl", "abcde..fijkl"},
      {{smSplitLeftRight}, "abcdef.hijkl", "abcde.fhijkl"},
      {{smSplitLeftRight}, "abcd.fghij.l", "abcdf..ghijl"},
      {{smSplitLeftRight}, "abcde.ghijklm", "abcde.ghijklm"},
      {{smRightToLeft}, "ab.d.fghijkl", "abdfghijkl.."},
      {{smLeftToRight}, "ab.d.fghijkl", "..abdfghijkl"},
      {{smLeftToRight}, "abcdefgh..kl", "..abcdefghkl"},
      {{smGatherLeftRight}, "abcde..hijkl", ".abcdehijkl."},
      {{smGatherLeftRight}, "abcd..ghijkl", "..abcdghijkl"},
      {{smGatherLeftRight}, "abc.efg.ijkl", ".abcefgijkl."},
      {{smGatherLeftRight}, "abcdefghij..", "abcdefghij.."},
      {{smGatherLeftRight}, "......g.....", ".....g......"},
  });
}

// Once column 6 has emptied in the split mode, nothing ever comes back into it.
TEST(ShiftTilesTest, SplitLeftRightKeepsTheMiddleColumnEmpty) {
  GameState state = StateFor(12, 1);
  state.Stage = smSplitLeftRight;
  Board board{};
  PutRow(board, 1, "abcdef.hijkl");
  ShiftTiles(board, state);
  ASSERT_EQ(RowText(board, 1, 12), "abcde.fhijkl");
  for (int removed : {1, 12, 3, 9}) {
    board[removed][1] = 0;
    ShiftTiles(board, state);
    EXPECT_EQ(board[6][1], 0) << "after removing column " << removed;
  }
}

// The walks read one step beyond the ring; in the largest grid that step is outside the
// stored grid and must count as empty.
TEST(ShiftTilesTest, LargestBoardReadsNothingBeyondTheGrid) {
  const int cols = kGridCols - 2;
  const int rows = kGridRows - 2;
  for (int mode = smTopToBottom; mode <= smGatherLeftRight; ++mode) {
    SCOPED_TRACE(mode);
    GameState state = StateFor(cols, rows);
    state.Stage = mode;
    Board board{};
    for (int x = 1; x <= cols; ++x)
      for (int y = 1; y <= rows; ++y) board[x][y] = 1 + (x + y) % 5;
    for (int x = 1; x <= cols; ++x) board[x][1] = board[x][rows] = 0;
    for (int y = 1; y <= rows; ++y) board[1][y] = board[cols][y] = 0;
    ShiftTiles(board, state);
    for (int x = 0; x < kGridCols; ++x) {
      EXPECT_EQ(board[x][0], 0);
      EXPECT_EQ(board[x][rows + 1], 0);
    }
    for (int y = 0; y < kGridRows; ++y) {
      EXPECT_EQ(board[0][y], 0);
      EXPECT_EQ(board[cols + 1][y], 0);
    }
  }
}

// With one row or one column the middle index is 0, the ring itself; the second pass of
// the gather modes must still start on the board.
TEST(ShiftTilesTest, OneLineBoardsKeepTilesOffTheRing) {
  struct Case {
    int cols, rows, mode;
  };
  for (const Case& c : {Case{5, 1, smGatherTopBottom}, Case{5, 1, smSplitTopBottom},
                        Case{1, 5, smGatherLeftRight}, Case{1, 5, smSplitLeftRight}}) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " mode " << c.mode);
    GameState state = StateFor(c.cols, c.rows);
    state.Stage = c.mode;
    Board board{};
    for (int x = 1; x <= c.cols; ++x)
      for (int y = 1; y <= c.rows; ++y) board[x][y] = 1 + (x + y) % 3;
    const Board before = board;
    ShiftTiles(board, state);
    EXPECT_EQ(board, before);
  }
}

TEST(ShiftTilesTest, NoStageMovesNothing) {
  for (int stage : {0, 1, 10, -3}) {
    GameState state = StateFor(12, 7);
    state.Stage = stage;
    Board board{};
    PutRow(board, 3, "a.b.c.d.e.f.");
    PutColumn(board, 4, "x.y.z..");
    const Board before = board;
    ShiftTiles(board, state);
    EXPECT_EQ(board, before) << "stage " << stage;
  }
}

TEST(StageModeNameTest, CaptionsPerStage) {
  const char* const captions[] = {"不变化",   "从上到下", "从下到上", "上下分离", "左右分离",
                                  "从右到左", "从左到右", "上下集中", "左右集中"};
  for (int stage = 1; stage <= 9; ++stage) {
    GameState state;
    state.Stage = stage;
    std::string text = "old";
    StageModeName(state, text);
    EXPECT_EQ(text, captions[stage - 1]) << "stage " << stage;
  }
  for (int stage : {0, 10}) {
    GameState state;
    state.Stage = stage;
    std::string text = "old";
    StageModeName(state, text);
    EXPECT_EQ(text, "old");
  }
}

}  // namespace

}  // namespace tessolin::core
