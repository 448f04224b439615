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
  GameState fastState = start;
  GameState slowState = start;
  Cell fastA{-1, -2};
  Cell fastB{-3, -4};
  Cell slowA = fastA;
  Cell slowB = fastB;
  const bool fast = FindFirstPair(board, fastState, fastA, fastB);
  const bool slow = LiteralScan(board, slowState, slowA, slowB);
  if (fast != slow || !(fastA == slowA) || !(fastB == slowB) || fastState != slowState) {
    return ::testing::AssertionFailure()
           << "fast " << fast << " (" << fastA.X << "," << fastA.Y << ")-(" << fastB.X << "," << fastB.Y
           << ") " << PathText(fastState.Path) << "\nliteral " << slow << " (" << slowA.X << "," << slowA.Y
           << ")-(" << slowB.X << "," << slowB.Y << ") " << PathText(slowState.Path) << "\n"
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
  int withPair = 0;
  int withoutPair = 0;
  for (int round = 0; round < 300; ++round) {
    RandomBoard rb = MakeRandomBoard(gen);
    Remember(gen, rb.state);
    auto result = SameAsLiteral(rb.board, rb.state);
    ASSERT_TRUE(result);
    const bool presetSized = rb.state.Cols <= 14 && rb.state.Rows <= 9;
    if (!presetSized) continue;
    // Take away the first cell of each pair found until the board is dead, checking every
    // board on the way; this reaches boards without any pair.
    for (;;) {
      Remember(gen, rb.state);
      GameState probe = rb.state;
      Cell a;
      Cell b;
      ASSERT_TRUE(SameAsLiteral(rb.board, rb.state));
      if (!FindFirstPair(rb.board, probe, a, b)) break;
      ++withPair;
      rb.board[a.X][a.Y] = 0;
    }
    ++withoutPair;
  }
  EXPECT_GT(withPair, 0);
  EXPECT_GT(withoutPair, 0);
}

}  // namespace

}  // namespace tessolin::core
