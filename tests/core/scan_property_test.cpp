#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/scan.h"
#include "random_boards.h"
#include "support/board_text.h"
#include "support/literal_scan.h"
#include "support/seed.h"

namespace tessolin::core {

namespace {

std::string PathText(const ConnectPath& p) {
  return "kind " + std::to_string(p.PathKind) + " turns " + std::to_string(p.Turn1X) + "," +
         std::to_string(p.Turn1Y) + " " + std::to_string(p.Turn2X) + "," + std::to_string(p.Turn2Y);
}

// Both scans from the same state, with a remembered path and stale cells that a scan
// without a pair must leave as they are.
::testing::AssertionResult SameAsLiteral(const Board& board, const GameState& start) {
  GameState fast_state = start;
  GameState slow_state = start;
  Cell fast_a{-1, -2};
  Cell fast_b{-3, -4};
  Cell slow_a = fast_a;
  Cell slow_b = fast_b;
  const bool fast = FindFirstPair(board, fast_state, fast_a, fast_b);
  const bool slow = LiteralScan(board, slow_state, slow_a, slow_b);
  if (fast != slow || !(fast_a == slow_a) || !(fast_b == slow_b) ||
      fast_state != slow_state) {
    return ::testing::AssertionFailure()
           << "fast " << fast << " (" << fast_a.X << "," << fast_a.Y << ")-(" << fast_b.X << ","
           << fast_b.Y << ") " << PathText(fast_state.Path) << "\nliteral " << slow << " ("
           << slow_a.X << "," << slow_a.Y << ")-(" << slow_b.X << "," << slow_b.Y << ") "
           << PathText(slow_state.Path) << "\n"
           << BoardText(board, start.Cols, start.Rows);
  }
  return ::testing::AssertionSuccess() << fast;
}

void Remember(std::mt19937& gen, GameState& state) {
  state.Path.Turn1X = Uniform(gen, 1, 9);
  state.Path.Turn1Y = Uniform(gen, 1, 9);
  state.Path.Turn2X = Uniform(gen, 0, 9);
  state.Path.Turn2Y = Uniform(gen, 0, 9);
  state.Path.PathKind = static_cast<PathKind>(Uniform(gen, 1, 3));
}

TEST(FindFirstPairPropertyTest, MatchesTheLiteralScan) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 gen(seed);
  int with_pair = 0;
  int without_pair = 0;
  for (int round = 0; round < 300; ++round) {
    RandomBoard rb = MakeRandomBoard(gen);
    Remember(gen, rb.state);
    auto result = SameAsLiteral(rb.board, rb.state);
    ASSERT_TRUE(result);
    const bool preset_sized = rb.state.Cols <= 14 && rb.state.Rows <= 9;
    if (!preset_sized) continue;
    // Take away the first cell of each pair found until the board is dead, checking every
    // board on the way; this reaches boards without any pair.
    for (;;) {
      Remember(gen, rb.state);
      GameState probe = rb.state;
      Cell a;
      Cell b;
      ASSERT_TRUE(SameAsLiteral(rb.board, rb.state));
      if (!FindFirstPair(rb.board, probe, a, b)) break;
      ++with_pair;
      rb.board[a.X][a.Y] = 0;
    }
    ++without_pair;
  }
  EXPECT_GT(with_pair, 0);
  EXPECT_GT(without_pair, 0);
}

}  // namespace

}  // namespace tessolin::core
