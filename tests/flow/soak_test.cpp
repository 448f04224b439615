#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <random>
#include <string>

#include "core/scan.h"
#include "core/shift.h"
#include "flow_fixture.h"
#include "support/seed.h"

namespace tessolin::flow {

namespace {

// What must hold between any two events: the count of tiles, the empty ring (and nothing
// beyond the board at all), even code counts, a settled selection, sane stage and bar.
std::string Broken(const core::Board& board, const core::GameState& s, const FakeView& view) {
  int tiles = 0;
  std::array<int, core::kTileCodeCount> counts{};
  for (int c = 0; c < core::kGridCols; ++c) {
    const core::Board::Column& column = board[c];
    for (int r = 0; r < core::kGridRows; ++r) {
      const core::TileCode code = column[r];
      if (code == 0) continue;
      const bool inner = c >= 1 && c <= s.Cols && r >= 1 && r <= s.Rows;
      if (!inner) return "tile outside the board at " + std::to_string(c) + "," + std::to_string(r);
      if (code < 1 || code > s.KindCount) return "unknown code " + std::to_string(code);
      ++tiles;
      ++counts[static_cast<std::size_t>(code)];
    }
  }
  if (tiles != s.TilesLeft) {
    return "TilesLeft " + std::to_string(s.TilesLeft) + " but " + std::to_string(tiles) + " tiles";
  }
  for (int code = 1; code <= core::kLetterCount; ++code) {
    if (counts[static_cast<std::size_t>(code)] % 2 != 0) return "odd count of code " + std::to_string(code);
  }
  if (s.ClickCount < 0 || s.ClickCount > 1)
    return "ClickCount " + std::to_string(s.ClickCount) + " after an event";
  if (s.Difficulty != 0 && (s.Stage < 1 || s.Stage > core::kLastStage))
    return "Stage " + std::to_string(s.Stage);
  if (view.progress < 0 || view.progress > 100) return "gauge " + std::to_string(view.progress);
  if (!view.errors.empty()) return "error at the event boundary: " + view.errors.front();
  return {};
}

TEST(FlowSoak, RandomPlayKeepsBoardSelectionAndCountsSound) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 rng(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };

  core::Board board{};
  core::GameState state{};
  FakeView view;
  FakeRecordStore records(view.calls);
  core::SeededRandom random(seed);
  GameFlow flow(board, state, records, view, random);
  flow.Listen(view);
  bool paused = false;
  int clearedStages = 0;
  int timeOuts = 0;

  auto clickCell = [&](int c, int r) {
    flow.ImageMouseDown(state.OriginX + (c - 1) * state.CellWidth + 1 + static_cast<int>(rng() % 38),
                        state.OriginY + (r - 1) * state.CellHeight + 1 + static_cast<int>(rng() % 48));
  };
  // One event as the window would deliver it; `pairs` is how often the player finds a pair.
  // Ticks come only while the timer runs, as they do from the window.
  auto event = [&](int pairs) {
    const int roll = static_cast<int>(rng() % 100);
    view.defaultAnswer = chance(50);
    if (chance(30)) view.names.push_back(chance(20) ? "" : "玩家" + std::to_string(rng() % 100));
    if (roll < pairs) {
      core::GameState scratch = state;  // the search must not disturb the path of the game
      core::Cell a, b;
      if (state.Cols > 0 && core::FindFirstPair(board, scratch, a, b)) {
        if (state.ClickCount == 1 && chance(70)) clickCell(state.FirstCell.X, state.FirstCell.Y);
        clickCell(a.X, a.Y);
        clickCell(b.X, b.Y);
      }
    } else if (roll < pairs + (100 - pairs) / 2) {
      if (state.Cols > 0)
        clickCell(1 + static_cast<int>(rng() % static_cast<std::uint32_t>(state.Cols)),
                  1 + static_cast<int>(rng() % static_cast<std::uint32_t>(state.Rows)));
    } else {
      switch (rng() % 12) {
        case 0:
          flow.ImageMouseDown(static_cast<int>(rng() % 640), static_cast<int>(rng() % 550));
          break;
        case 1:
          flow.SearchPair(core::saHint);
          break;
        case 2:
          flow.SearchPair(core::saAutoRemove);
          break;
        case 3:
          flow.ShuffleTiles();
          break;
        case 4:
          paused = !paused;
          flow.N16Click(paused);
          break;
        case 5:
          flow.StartGame(1 + static_cast<int>(rng() % 3));
          break;
        case 6:
          flow.SearchPair(static_cast<core::SearchAction>(rng() % 6));
          break;
        case 7:  // the player looks away for a while
          for (int i = 0; i < 100 && view.timerRunning; ++i) flow.Timer1Timer();
          break;
        default:
          if (view.timerRunning) flow.Timer1Timer();
          break;
      }
    }
  };

  // Events arriving inside repaints that let messages through and inside modal boxes.
  int depth = 0;
  view.everyCall = [&](const std::string& call) {
    if (depth >= 2) return;
    const bool opening = call == "FlushPaint" || call == "Sleep" || call == "ShowMessage" ||
                         call == "AskYesNo" || call == "InputName";
    if (call == "ShowMessage") {
      const std::string& last = view.calls.back();
      if (last.find("过关") != std::string::npos || last.find("厉害") != std::string::npos) ++clearedStages;
      if (last.find("时间到了") != std::string::npos) ++timeOuts;
    }
    if (!opening || !chance(15)) return;
    ++depth;
    event(50);
    --depth;
  };

  constexpr int kGames = 1000;
  for (int game = 0; game < kGames; ++game) {
    const bool clearing = chance(25);
    const int events = clearing ? 160 : 30;
    try {
      flow.StartGame(1 + static_cast<int>(rng() % 3));
      for (int e = 0; e < events; ++e) {
        event(clearing ? 85 : 15);
        view.calls.clear();
        const std::string broken = Broken(board, state, view);
        if (!broken.empty()) {
          FAIL() << "game " << game << ", event " << e << ": " << broken;
        }
      }
    } catch (const std::exception& error) {
      FAIL() << "game " << game << ": " << error.what();
    }
  }
  // The run must have reached the paths it is meant to shake.
  EXPECT_GT(clearedStages, 0);
  EXPECT_GT(timeOuts, 0);
}

}  // namespace

}  // namespace tessolin::flow
