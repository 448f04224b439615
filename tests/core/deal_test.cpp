#include "core/deal.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <cstddef>
#include <cstdint>
#include <random>

#include "core/shift.h"
#include "support/board_text.h"
#include "support/boards.h"
#include "support/scripted_random.h"
#include "support/seed.h"

namespace tessolin::core {

namespace {

// Answers every partner draw with the visited cell itself, so no exchange moves anything
// and the fill shows through. Only right when the deal draws column, then row, per cell in
// column-major order.
RecordingRandom SelfPartners(int rows) {
  return RecordingRandom([rows](std::size_t index, std::int32_t, std::int32_t) {
    const int visit = static_cast<int>(index / 2);
    return index % 2 == 0 ? visit / rows + 1 : visit % rows + 1;
  });
}

TEST(DealTilesTest, FillRunsDownEachColumnAndOn) {
  struct Case {
    int difficulty;
    std::map<std::pair<int, int>, int> cells;  // (col, row) -> code
  };
  // clang-format off
  const Case cases[] = {
      {1, {{{1, 1}, 1}, {{1, 7}, 7}, {{2, 1}, 8}, {{2, 7}, 14}, {{3, 7}, 21}, {{4, 1}, 1},
           {{12, 7}, 21}}},
      {2, {{{1, 1}, 1}, {{1, 8}, 8}, {{2, 1}, 9}, {{3, 8}, 24}, {{4, 1}, 25}, {{4, 2}, 26},
           {{4, 3}, 1}, {{4, 4}, 2}, {{13, 8}, 26}}},
      {3, {{{1, 1}, 1}, {{1, 9}, 9}, {{3, 3}, 21}, {{3, 4}, 1}, {{14, 9}, 21}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    const GameState state = PresetState(c.difficulty);
    Board board{};
    RecordingRandom random = SelfPartners(state.Rows);
    DealTiles(board, state, random);
    for (const auto& [cell, code] : c.cells) {
      EXPECT_EQ(board[cell.first][cell.second], code) << cell.first << "," << cell.second;
    }
    for (int col = 1; col <= state.Cols; ++col) {
      for (int row = 1; row <= state.Rows; ++row) {
        ASSERT_EQ(board[col][row], ((col - 1) * state.Rows + (row - 1)) % state.KindCount + 1);
      }
    }
  }
}

TEST(DealTilesTest, FillsThenReseedsThenDrawsPartnersInOrder) {
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    SCOPED_TRACE(difficulty);
    const GameState state = PresetState(difficulty);
    Board board{};
    RecordingRandom random(7);
    Board atReseed{};
    random.OnReseed = [&] { atReseed = board; };
    DealTiles(board, state, random);

    ASSERT_EQ(random.Reseeds, 1);
    EXPECT_EQ(random.ReseedsBeforeDraw[0], 0u);
    EXPECT_EQ(atReseed[1][1], 1) << "the fill comes before the reseed";
    EXPECT_EQ(atReseed[state.Cols][state.Rows], state.KindCount);
    ASSERT_EQ(random.Calls.size(), static_cast<std::size_t>(2 * state.Cols * state.Rows));
    for (std::size_t i = 0; i < random.Calls.size(); ++i) {
      const RecordingRandom::Call expected =
          i % 2 == 0 ? RecordingRandom::Call{1, state.Cols - 1} : RecordingRandom::Call{1, state.Rows - 1};
      ASSERT_EQ(random.Calls[i], expected) << "draw " << i;
    }
  }
}

// Each visit trades the visited cell with its drawn partner (column, then row), so later
// visits move codes that earlier ones brought. The fill is acb/bac.
TEST(DealTilesTest, EachVisitTradesWithItsDrawnPartner) {
  GameState state = StateFor(3, 2);
  state.KindCount = 3;
  const std::vector<std::int32_t> script = {2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1};
  RecordingRandom random([&](std::size_t index, std::int32_t, std::int32_t) { return script.at(index); });
  Board board{};
  DealTiles(board, state, random);
  EXPECT_EQ(RowText(board, 1, 3) + "/" + RowText(board, 2, 3), "cba/cba");
  EXPECT_EQ(random.Calls.size(), script.size());
}

struct Counts {
  std::array<int, kTileCodeCount> perCode{};
  int occupied = 0;
  bool outsideClear = true;  // nothing but zeros outside the inner cells
};

Counts Count(const Board& board, const GameState& state) {
  Counts counts;
  for (int x = 0; x < kGridCols; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      const TileCode code = board[x][y];
      const bool inner = x >= 1 && x <= state.Cols && y >= 1 && y <= state.Rows;
      if (!inner) {
        if (code != 0) counts.outsideClear = false;
        continue;
      }
      if (code == 0) continue;
      ++counts.occupied;
      if (code > 0 && code <= kLetterCount) ++counts.perCode[static_cast<std::size_t>(code)];
    }
  }
  return counts;
}

TEST(DealTilesTest, EveryCodeEquallyOftenAndNothingOutside) {
  struct Case {
    int difficulty, tiles, perCode;
  };
  for (const Case& c : {Case{1, 84, 4}, Case{2, 104, 4}, Case{3, 126, 6}}) {
    SCOPED_TRACE(c.difficulty);
    const GameState state = PresetState(c.difficulty);
    ClockRandom random;
    for (int deal = 0; deal < 20; ++deal) {
      Board board{};
      FillGrid(board, kLetterCount);  // leftovers of anything earlier
      DealTiles(board, state, random);
      const Counts counts = Count(board, state);
      EXPECT_EQ(counts.occupied, c.tiles);
      EXPECT_TRUE(counts.outsideClear);
      for (int code = 1; code <= kLetterCount; ++code) {
        EXPECT_EQ(counts.perCode[static_cast<std::size_t>(code)], code <= state.KindCount ? c.perCode : 0) << code;
      }
    }
  }
}

// A hard game leaves tiles past the easy board's ring; the shifts of an easy game read one
// step beyond its ring, so any leftover would be pulled in.
TEST(DealTilesTest, EasyGameAfterHardGameSeesNothingOfIt) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 gen(seed);
  Board board{};
  ClockRandom random;
  const GameState hard = PresetState(3);
  DealTiles(board, hard, random);
  for (int x = 1; x <= hard.Cols; ++x)
    for (int y = 1; y <= hard.Rows; ++y) board[x][y] = kLetterCount;  // a code easy never deals

  GameState easy = PresetState(1);
  for (int stage = 1; stage <= 9; ++stage) {
    easy.Stage = stage;
    DealTiles(board, easy, random);
    ASSERT_TRUE(Count(board, easy).outsideClear);
    for (int removal = 0; removal < 30; ++removal) {
      const int x = std::uniform_int_distribution<int>(1, easy.Cols)(gen);
      const int y = std::uniform_int_distribution<int>(1, easy.Rows)(gen);
      board[x][y] = 0;
      ShiftTiles(board, easy);
      const Counts counts = Count(board, easy);
      ASSERT_TRUE(counts.outsideClear) << "stage " << stage;
      ASSERT_EQ(counts.perCode[kLetterCount], 0) << "stage " << stage;
    }
    FillGrid(board, kLetterCount);
  }
}

TEST(ShuffleTilesTest, KeepsOccupancyAndCodesDrawsOnlyAtTiles) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 gen(seed);
  for (int round = 0; round < 200; ++round) {
    const GameState state = PresetState(1 + round % 3);
    Board board{};
    RecordingRandom dealRandom(static_cast<std::uint32_t>(gen()));
    DealTiles(board, state, dealRandom);
    const int holes = std::uniform_int_distribution<int>(0, state.Cols * state.Rows)(gen);
    for (int i = 0; i < holes; ++i) {
      board[std::uniform_int_distribution<int>(1, state.Cols)(gen)]
           [std::uniform_int_distribution<int>(1, state.Rows)(gen)] = 0;
    }
    const Board before = board;
    const Counts countsBefore = Count(before, state);

    RecordingRandom random(static_cast<std::uint32_t>(gen()));
    ShuffleTiles(board, state, random);

    ASSERT_EQ(random.Reseeds, 1);
    ASSERT_EQ(random.ReseedsBeforeDraw[0], 0u);
    ASSERT_EQ(random.Calls.size(), static_cast<std::size_t>(2 * countsBefore.occupied))
        << "one column and one row per tile, none at holes";
    for (std::size_t i = 0; i < random.Calls.size(); ++i) {
      ASSERT_EQ(random.Calls[i].Hi, i % 2 == 0 ? state.Cols - 1 : state.Rows - 1);
    }
    for (int x = 0; x < kGridCols; ++x)
      for (int y = 0; y < kGridRows; ++y) ASSERT_EQ(board[x][y] != 0, before[x][y] != 0) << x << "," << y;
    ASSERT_EQ(Count(board, state).perCode, countsBefore.perCode);
  }
}

TEST(ShuffleTilesTest, TilesOnlyInLastColumnAndRowStayPut) {
  GameState state = PresetState(1);
  Board board{};
  for (int y = 1; y <= state.Rows; ++y) board[state.Cols][y] = y;
  for (int x = 1; x <= state.Cols; ++x) board[x][state.Rows] = x + 1;
  const Board before = board;
  ClockRandom random;
  for (int i = 0; i < 10; ++i) ShuffleTiles(board, state, random);
  EXPECT_EQ(board, before);
}

TEST(ShuffleTilesTest, ExchangesOnlyWithADrawnTile) {
  // a draws the hole (2, 1) and stays; b draws a's cell and trades; c draws the hole.
  GameState state = StateFor(3, 2);
  Board board = BoardFromRows({".....", ".a...", ".bc..", "....."});
  const std::vector<std::int32_t> script = {2, 1, 1, 1, 2, 1};
  RecordingRandom random([&](std::size_t index, std::int32_t, std::int32_t) { return script.at(index); });
  ShuffleTiles(board, state, random);
  EXPECT_EQ(RowText(board, 1, 3) + "/" + RowText(board, 2, 3), "b../ac.");
  EXPECT_EQ(random.Calls.size(), script.size());
}

TEST(SwapCellsTest, ExchangesAndLeavesOneCellAlone) {
  TileCode p = 3;
  TileCode q = 9;
  SwapCells(p, q);
  EXPECT_EQ(p, 9);
  EXPECT_EQ(q, 3);
  SwapCells(p, p);
  EXPECT_EQ(p, 9);
}

}  // namespace

}  // namespace tessolin::core
