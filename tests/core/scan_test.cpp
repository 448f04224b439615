#include "core/scan.h"

#include <gtest/gtest.h>

#include "core/connect.h"
#include "support/board_text.h"

namespace tessolin::core {

namespace {

struct Tile {
  int x, y;
  char code;
};

Board Place(std::initializer_list<Tile> tiles) {
  Board board{};
  for (const Tile& t : tiles) board[t.x][t.y] = CodeOf(t.code);
  return board;
}

GameState Marked(int cols, int rows) {
  GameState state = StateFor(cols, rows);
  state.Path.Turn1X = state.Path.Turn1Y = state.Path.Turn2X = state.Path.Turn2Y = 9;
  state.Path.PathKind = pkOneTurn;
  return state;
}

TEST(FindFirstPairTest, OrderOfTheScan) {
  struct Case {
    Board board;
    Cell a, b;
    const char* what;
  };
  const Case cases[] = {
      {Place({{4, 2, 'a'}, {6, 2, 'a'}, {4, 5, 'b'}, {5, 5, 'b'}}),
       {4, 2},
       {6, 2},
       "first cell in column order wins, not the shorter pair"},
      {Place({{2, 2, 'a'}, {3, 1, 'a'}, {2, 5, 'a'}}),
       {2, 2},
       {2, 5},
       "first partner in column order, not the nearest"},
      {Place({{1, 1, 'c'}, {3, 3, 'a'}, {4, 1, 'a'}}),
       {3, 3},
       {4, 1},
       "an unmatched first tile is passed over"},
      {Place({{1, 1, 'a'},
              {2, 1, 'b'},
              {1, 2, 'c'},
              {1, 4, 'c'},
              {3, 3, 'a'},
              {2, 3, 'd'},
              {4, 3, 'e'},
              {3, 2, 'f'},
              {3, 4, 'g'}}),
       {1, 2},
       {1, 4},
       "a first tile whose partner is shut in gives way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = Marked(6, 5);
    Cell a;
    Cell b;
    ASSERT_TRUE(FindFirstPair(c.board, state, a, b));
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    GameState direct = Marked(6, 5);
    ASSERT_TRUE(CanConnect(c.board, direct, a.X, a.Y, b.X, b.Y));
    EXPECT_EQ(state.Path, direct.Path) << "the path is that of the pair's own test";
  }
}

// Pairs in columns 2 and 3 come before a pair inside column 5, whatever the rows.
TEST(FindFirstPairTest, EarlierColumnsWinWhateverTheRows) {
  for (int r1 = 1; r1 <= 5; ++r1)
    for (int r2 = 1; r2 <= 5; ++r2)
      for (int r3 = 1; r3 <= 5; ++r3)
        for (int r4 = 1; r4 <= 5; ++r4) {
          if (r3 == r4) continue;
          const Board board = Place({{2, r1, 'y'}, {3, r2, 'y'}, {5, r3, 'z'}, {5, r4, 'z'}});
          GameState state = Marked(6, 5);
          Cell a;
          Cell b;
          ASSERT_TRUE(FindFirstPair(board, state, a, b));
          ASSERT_EQ(a, (Cell{2, r1}));
          ASSERT_EQ(b, (Cell{3, r2}));
        }
}

TEST(ProbeTest, NoPairCases) {
  struct Case {
    Board board;
    int cols, rows;
    bool tested;  // whether any test was made, which zeroes the turn points
    const char* what;
  };
  const Case cases[] = {
      {Board{}, 0, 0, false, "no game started"},
      {Board{}, 12, 7, false, "empty board"},
      {Place({{1, 1, 'a'}}), 1, 1, false, "one cell has no partner to test"},
      {Place({{1, 1, 'a'}, {2, 1, 'b'}}), 2, 1, true, "different codes"},
      {BoardFromRows({".....", ".abc.", ".d.e.", ".cfa.", "....."}), 3, 3, true,
       "equal tiles three turns apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = Marked(c.cols, c.rows);
    state.HasMove = true;
    Probe(c.board, state);
    EXPECT_FALSE(state.HasMove);
    const int turns = c.tested ? 0 : 9;
    EXPECT_EQ(state.Path, (ConnectPath{turns, turns, turns, turns, pkOneTurn}))
        << "the kind stays; the turns are zeroed only by a test";
  }
}

TEST(ProbeTest, SetsHasMoveAndNothingElse) {
  const Board board = Place({{3, 3, 'a'}, {3, 4, 'a'}, {1, 1, 'q'}});
  const Board before = board;
  GameState state = Marked(6, 5);
  state.Score = 350;
  state.TilesLeft = 3;
  state.ClickCount = 1;
  state.FirstCell = {1, 1};
  state.Stage = 4;
  GameState expected = state;
  Probe(board, state);
  EXPECT_TRUE(state.HasMove);
  EXPECT_EQ(board, before);
  expected.HasMove = true;
  expected.Path = {3, 3, 3, 4, pkStraight};
  EXPECT_EQ(state, expected);
}

}  // namespace

}  // namespace tessolin::core
