#include "core/board.h"

#include <gtest/gtest.h>

namespace tessolin::core {

namespace {

struct CornerCase {
  const char* what;
  int x;
  int y;
};

// The grid's extremes: a board that dropped or mixed up its first or last column or row
// shows at one of these.
const CornerCase kCorners[] = {
    {"first column, first row", 0, 0},
    {"last column, first row", kGridCols - 1, 0},
    {"first column, last row", 0, kGridRows - 1},
    {"last column, last row", kGridCols - 1, kGridRows - 1},
    {"an inner cell", 7, 3},
};

TEST(Board, StartsEmptyCopiesAsAValueAndComparesEveryCell) {
  const Board empty{};
  for (int x = 0; x < kGridCols; ++x)
    for (int y = 0; y < kGridRows; ++y) ASSERT_EQ(empty[x][y], 0) << x << "," << y;

  for (const CornerCase& c : kCorners) {
    SCOPED_TRACE(c.what);
    Board board{};
    board[c.x][c.y] = kLetterCount;
    EXPECT_EQ(board[c.x][c.y], kLetterCount);
    EXPECT_NE(board, empty);

    Board copy = board;
    EXPECT_EQ(copy, board);
    copy[c.x][c.y] = 0;
    EXPECT_EQ(board[c.x][c.y], kLetterCount) << "a copy is a board of its own";
    EXPECT_EQ(copy, empty);
  }
}

#ifndef NDEBUG
struct OffGridCase {
  const char* what;
  int x;
  int y;
};

const OffGridCase kOffGrid[] = {
    {"column before the first", -1, 0},
    {"column past the last", kGridCols, 0},
    {"row before the first", 0, -1},
    {"row past the last", 0, kGridRows},
};

TEST(BoardDeathTest, ADebugBuildStopsAtAnIndexOffTheGrid) {
  for (const OffGridCase& c : kOffGrid) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          Board board{};
          board[c.x][c.y] = 1;
        },
        "");
  }
}
#endif

}  // namespace

}  // namespace tessolin::core
