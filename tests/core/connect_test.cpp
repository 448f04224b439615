#include "core/connect.h"

#include <gtest/gtest.h>

#include "support/board_text.h"

namespace tessolin::core {

namespace {

struct Expect {
  int x1, y1, x2, y2;
  bool connects;
  int kind;
  Cell turn1;
  Cell turn2;
  const char* why;
};

void CheckAll(const Board& board, GameState state, std::initializer_list<Expect> cases) {
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.why);
    state.Path.PathKind = static_cast<PathKind>(9);
    EXPECT_EQ(CanConnect(board, state, c.x1, c.y1, c.x2, c.y2), c.connects);
    EXPECT_EQ(state.Path.PathKind, c.connects ? c.kind : 9) << "a failure keeps the old kind";
    EXPECT_EQ((Cell{state.Path.Turn1X, state.Path.Turn1Y}), c.turn1);
    EXPECT_EQ((Cell{state.Path.Turn2X, state.Path.Turn2Y}), c.turn2);
  }
}

const Board kBoard1 = BoardFromRows({
    "......",
    ".abca.",
    ".d..e.",
    ".bcde.",
    "......",
});

TEST(CanConnectTest, FirstWorkedBoard) {
  CheckAll(kBoard1, StateFor(4, 3),
           {
               {4, 2, 4, 3, true, 1, {4, 2}, {4, 3}, "adjacent in one column"},
               {1, 1, 4, 1, true, 3, {1, 0}, {4, 0}, "blocked row goes over the top ring"},
               {3, 3, 1, 2, true, 2, {3, 2}, {0, 0}, "corner on A's column, other corner taken"},
               {1, 2, 3, 3, true, 2, {3, 2}, {0, 0}, "corner on A's row is free"},
               {3, 1, 2, 3, true, 3, {3, 2}, {2, 2}, "row 0 fails, downward run reaches row 2"},
               {2, 3, 3, 1, true, 3, {2, 2}, {3, 2}, "other order: turn next to A first"},
           });
}

// Both corners free: the one on A's row wins, so the pair's order picks the corner.
TEST(CanConnectTest, CornerOnTheRowOfAFirst) {
  const Board board = BoardFromRows({
      ".....",
      ".a...",
      ".....",
      "...a.",
      ".....",
  });
  CheckAll(board, StateFor(3, 3),
           {
               {1, 1, 3, 3, true, 2, {3, 1}, {0, 0}, "corner right of A"},
               {3, 3, 1, 1, true, 2, {1, 3}, {0, 0}, "reversed: corner left of A"},
           });
}

TEST(CanConnectTest, ColumnBeforeRow) {
  const Board board = BoardFromRows({
      "......",
      "..a.b.",
      "......",
      "..c.a.",
      "......",
  });
  CheckAll(board, StateFor(4, 3),
           {
               {2, 1, 4, 3, true, 3, {3, 1}, {3, 3}, "column 3 before row 2"},
               {4, 3, 2, 1, true, 3, {3, 3}, {3, 1}, "same pair reversed"},
           });
}

TEST(CanConnectTest, RowRunTowardTopFirst) {
  const Board board = BoardFromRows({
      "......",
      ".ab...",
      "......",
      ".b..a.",
      "......",
  });
  CheckAll(board, StateFor(4, 3),
           {
               {1, 1, 4, 3, true, 3, {1, 0}, {4, 0}, "row 0 before row 2"},
               {4, 3, 1, 1, true, 3, {4, 2}, {1, 2}, "from row 3 upward row 2 comes first"},
           });
}

TEST(CanConnectTest, FailuresZeroTurnsAndKeepKind) {
  const Board board = BoardFromRows({
      ".....",
      ".abc.",
      ".d.e.",
      ".cfa.",
      ".....",
  });
  GameState state = StateFor(3, 3);
  for (const Expect& c : {Expect{1, 1, 3, 3, false, 0, {}, {}, "needs three turns"},
                          Expect{1, 1, 2, 1, false, 0, {}, {}, "codes differ"},
                          Expect{1, 1, 1, 1, false, 0, {}, {}, "one cell twice"}}) {
    SCOPED_TRACE(c.why);
    state.Path.Turn1X = state.Path.Turn1Y = state.Path.Turn2X = state.Path.Turn2Y = 7;
    state.Path.PathKind = pkOneTurn;
    EXPECT_FALSE(CanConnect(board, state, c.x1, c.y1, c.x2, c.y2));
    EXPECT_EQ(state.Path.PathKind, 2);
    EXPECT_EQ((Cell{state.Path.Turn1X, state.Path.Turn1Y}), (Cell{0, 0}));
    EXPECT_EQ((Cell{state.Path.Turn2X, state.Path.Turn2Y}), (Cell{0, 0}));
  }
}

// Tiles along an edge line always meet through the ring, however full the line is.
TEST(CanConnectTest, EdgeLinesMeetThroughTheRing) {
  const Board board = BoardFromRows({
      ".......",
      ".abcda.",
      ".efghe.",
      ".ijkli.",
      ".......",
  });
  CheckAll(board, StateFor(5, 3),
           {
               {1, 1, 5, 1, true, 3, {1, 0}, {5, 0}, "top row over row 0"},
               {1, 3, 5, 3, true, 3, {1, 4}, {5, 4}, "bottom row under the bottom ring"},
               {1, 2, 5, 2, false, 0, {0, 0}, {0, 0}, "middle row is shut in"},
           });
  const Board columns = BoardFromRows({
      ".....",
      ".abc.",
      ".def.",
      ".ghi.",
      ".ajk.",
      ".....",
  });
  CheckAll(columns, StateFor(3, 4),
           {
               {1, 1, 1, 4, true, 3, {0, 1}, {0, 4}, "left column past the left ring"},
           });
}

TEST(CanConnectTest, SameColumnAroundABlock) {
  const Board board = BoardFromRows({
      ".....",
      ".ab..",
      ".cd..",
      ".ae..",
      ".....",
  });
  CheckAll(board, StateFor(3, 3),
           {
               {1, 1, 1, 3, true, 3, {0, 1}, {0, 3}, "left ring column first"},
           });
  const Board inner = BoardFromRows({
      ".....",
      "..a..",
      "..c..",
      "..a..",
      ".....",
  });
  CheckAll(inner, StateFor(3, 3),
           {
               {2, 1, 2, 3, true, 3, {1, 1}, {1, 3}, "nearest column left of B"},
           });
}

struct SpanCase {
  bool row;  // RowSpanClear(a, b, line) or ColumnSpanClear(a, b, line)
  int a, b, line, mode;
  bool expected;
  const char* what;
};

// Asymmetric on purpose: row 1 and column 1 differ, so swapped arguments show.
TEST(SpanClearTest, EndsAndMiddle) {
  const Board board = BoardFromRows({
      "......",
      ".a..b.",
      "......",
      ".c....",
      "......",
  });
  const SpanCase cases[] = {
      {true, 1, 4, 1, 1, false, "both ends occupied, mode 1"},
      {true, 1, 3, 1, 1, true, "one end empty, mode 1"},
      {true, 1, 3, 1, 2, false, "one end occupied, mode 2"},
      {true, 2, 3, 1, 2, true, "both empty, mode 2"},
      {true, 0, 5, 1, 2, false, "tiles between"},
      {true, 0, 5, 2, 2, true, "empty row"},
      {true, 3, 2, 1, 2, true, "reversed ends"},
      {true, 2, 2, 1, 1, true, "one empty cell"},
      {true, 1, 1, 1, 1, false, "one occupied cell, mode 1"},
      {true, 1, 1, 1, 2, false, "one occupied cell, mode 2"},
      {false, 1, 3, 1, 1, false, "column 1: both ends occupied"},
      {false, 0, 1, 1, 1, true, "column 1: one end empty"},
      {false, 0, 2, 1, 1, false, "column 1: a between"},
      {false, 0, 4, 1, 2, false, "column 1: tiles between"},
      {false, 0, 4, 2, 2, true, "column 2 is empty"},
      {false, 0, 2, 4, 1, false, "column 4: b between"},
      {true, 0, 4, 3, 2, false, "row 3 holds c; column 3 would be clear"},
      {false, 0, 4, 4, 2, false, "column 4 holds b; row 4 would be clear"},
      {false, 2, 3, 4, 2, true, "adjacent empty ends"},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mode = static_cast<SpanMode>(c.mode);
    const bool got =
        c.row ? RowSpanClear(board, c.a, c.b, c.line, mode) : ColumnSpanClear(board, c.a, c.b, c.line, mode);
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace

}  // namespace tessolin::core
