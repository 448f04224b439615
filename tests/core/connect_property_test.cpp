#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <random>

#include "core/connect.h"
#include "random_boards.h"
#include "support/board_text.h"
#include "support/seed.h"

namespace tessolin::core {

namespace {

constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDy[4] = {0, 0, 1, -1};

// Breadth-first search over (cell, heading, turns used), knowing nothing of the game's
// order of tries: is there any path of at most two turns inside the used region?
bool PathExists(const Board& board, const GameState& s, int x1, int y1, int x2, int y2) {
  if (board[x1][y1] != board[x2][y2] || (x1 == x2 && y1 == y2)) return false;
  struct Node {
    int x, y, dir, turns;
  };
  using Tried = std::array<std::array<bool, 3>, 4>;  // by heading, then by turns used
  static CellGrid<Tried> seen;
  for (int x = 0; x <= s.Cols + 1; ++x)
    for (int y = 0; y <= s.Rows + 1; ++y) seen[x][y] = {};
  std::deque<Node> queue;
  for (int d = 0; d < 4; ++d) queue.push_back({x1, y1, d, 0});
  while (!queue.empty()) {
    const Node n = queue.front();
    queue.pop_front();
    const int nx = n.x + kDx[n.dir];
    const int ny = n.y + kDy[n.dir];
    if (nx < 0 || ny < 0 || nx > s.Cols + 1 || ny > s.Rows + 1) continue;
    if (nx == x2 && ny == y2) return true;
    if (board[nx][ny] != 0) continue;
    for (int d = 0; d < 4; ++d) {
      const int turns = n.turns + (d == n.dir ? 0 : 1);
      if (turns > 2) continue;
      bool& tried = seen[nx][ny][static_cast<std::size_t>(d)][static_cast<std::size_t>(turns)];
      if (tried) continue;
      tried = true;
      queue.push_back({nx, ny, d, turns});
    }
  }
  return false;
}

bool Inside(const GameState& s, Cell c) {
  return c.X >= 0 && c.Y >= 0 && c.X <= s.Cols + 1 && c.Y <= s.Rows + 1;
}

// One straight segment: axis-aligned, not empty, nothing on it but its two ends.
::testing::AssertionResult SegmentClear(const Board& board, Cell from, Cell to) {
  if (from == to) return ::testing::AssertionFailure() << "a segment of no length";
  if (from.X != to.X && from.Y != to.Y) return ::testing::AssertionFailure() << "a slanted segment";
  const int dx = (to.X > from.X) - (to.X < from.X);
  const int dy = (to.Y > from.Y) - (to.Y < from.Y);
  for (Cell c{from.X + dx, from.Y + dy}; !(c == to); c = {c.X + dx, c.Y + dy}) {
    if (board[c.X][c.Y] != 0) {
      return ::testing::AssertionFailure() << "tile on the path at " << c.X << "," << c.Y;
    }
  }
  return ::testing::AssertionSuccess();
}

bool Perpendicular(Cell a, Cell b, Cell c) { return (a.X == b.X) != (b.X == c.X); }

::testing::AssertionResult PathValid(const Board& board, const GameState& s, Cell a, Cell b) {
  const Cell t1{s.Path.Turn1X, s.Path.Turn1Y};
  const Cell t2{s.Path.Turn2X, s.Path.Turn2Y};
  switch (s.Path.PathKind) {
    case 1:
      if (!(t1 == a) || !(t2 == b)) return ::testing::AssertionFailure() << "straight ends";
      return SegmentClear(board, a, b);
    case 2: {
      if (!(t2 == Cell{0, 0})) return ::testing::AssertionFailure() << "one turn, Turn2 set";
      if (!Inside(s, t1) || board[t1.X][t1.Y] != 0)
        return ::testing::AssertionFailure() << "corner not an empty used cell";
      if (!Perpendicular(a, t1, b)) return ::testing::AssertionFailure() << "no real turn";
      auto first = SegmentClear(board, a, t1);
      return first ? SegmentClear(board, t1, b) : first;
    }
    case 3: {
      if (!Inside(s, t1) || !Inside(s, t2) || board[t1.X][t1.Y] != 0 || board[t2.X][t2.Y] != 0)
        return ::testing::AssertionFailure() << "turn points not empty used cells";
      if (!Perpendicular(a, t1, t2) || !Perpendicular(t1, t2, b))
        return ::testing::AssertionFailure() << "not two real turns";
      auto first = SegmentClear(board, a, t1);
      if (!first) return first;
      auto middle = SegmentClear(board, t1, t2);
      return middle ? SegmentClear(board, t2, b) : middle;
    }
    default:
      return ::testing::AssertionFailure() << "PathKind " << s.Path.PathKind;
  }
}

Cell RandomInner(std::mt19937& gen, const GameState& s) {
  return {Uniform(gen, 1, s.Cols), Uniform(gen, 1, s.Rows)};
}

TEST(CanConnectPropertyTest, AgreesWithPathSearchAndRecordsAValidPath) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 gen(seed);
  int connected = 0;
  for (int round = 0; round < 400; ++round) {
    RandomBoard rb = MakeRandomBoard(gen);
    const Board before = rb.board;
    for (int probe = 0; probe < 60; ++probe) {
      Cell a = RandomInner(gen, rb.state);
      Cell b = RandomInner(gen, rb.state);
      // Mostly equal tiles, since those are the interesting ones.
      if (probe % 4 != 0) {
        for (int tries = 0;
             tries < 20 && (rb.board[a.X][a.Y] == 0 || rb.board[a.X][a.Y] != rb.board[b.X][b.Y] || a == b);
             ++tries) {
          a = RandomInner(gen, rb.state);
          b = RandomInner(gen, rb.state);
        }
      }
      if (rb.board[a.X][a.Y] == 0) continue;
      const int oldKind = Uniform(gen, 1, 3);
      rb.state.Path = {5, 5, 5, 5, static_cast<PathKind>(oldKind)};
      const bool expected = PathExists(rb.board, rb.state, a.X, a.Y, b.X, b.Y);
      const bool got = CanConnect(rb.board, rb.state, a.X, a.Y, b.X, b.Y);
      ASSERT_EQ(got, expected) << "A " << a.X << "," << a.Y << " B " << b.X << "," << b.Y << "\n"
                               << BoardText(rb.board, rb.state.Cols, rb.state.Rows);
      if (got) {
        ++connected;
        ASSERT_TRUE(PathValid(rb.board, rb.state, a, b))
            << "A " << a.X << "," << a.Y << " B " << b.X << "," << b.Y << "\n"
            << BoardText(rb.board, rb.state.Cols, rb.state.Rows);
      } else {
        ASSERT_EQ(rb.state.Path.PathKind, oldKind);
        ASSERT_EQ(rb.state.Path, (ConnectPath{0, 0, 0, 0, static_cast<PathKind>(oldKind)}));
      }
      GameState swapped = rb.state;
      ASSERT_EQ(CanConnect(rb.board, swapped, b.X, b.Y, a.X, a.Y), got) << "order changed it";
    }
    ASSERT_EQ(rb.board, before) << "the test wrote to the board";
  }
  EXPECT_GT(connected, 0) << "the boards never gave a connecting pair";
}

}  // namespace

}  // namespace tessolin::core
