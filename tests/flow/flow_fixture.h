#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/scan.h"
#include "core/state.h"
#include "fake_view.h"
#include "flow/game_flow.h"
#include "records/records.h"
#include "support/board_text.h"
#include "support/boards.h"
#include "support/scripted_random.h"

namespace tessolin::flow {

// The flow's own time left, set directly where a test would otherwise tick it down.
struct GameFlowTestPeer {
  static void SetTimeLeft(GameFlow& flow, int steps) { flow.timeLeft_ = steps; }
};

// An easy board with two joinable pairs; the scan takes column 2 first: a at (2, 3) with a
// at (7, 3).
inline const std::vector<std::string> kTwoPairs = {
    "............", "............", ".a....a.....", "............",
    "............", "............", "..........bb",
};

// A folder of its own under the test's temporary directory, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::path(testing::TempDir()) /
            ("tessolin-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One window's worth of game: the single board, state and records, a fake window and
// fixed chance, with the records in a file of the test's own.
class FlowTest : public ::testing::Test {
 protected:
  FlowTest() { records::LoadRecords(records, RecordPath()); }

  std::string RecordPath() const { return folder.File("score.ini"); }

  // Starts an easy game (or the given difficulty) and forgets the calls it made.
  void Start(int difficulty = 1) {
    flow.StartGame(difficulty);
    view.calls.clear();
  }

  // Puts a board of the running game's size in place: one string per row from row 1, one
  // letter per column from column 1, '.' for an empty cell. TilesLeft follows the board.
  void Lay(const std::vector<std::string>& rows) {
    board = core::Board{};
    int r = 1;
    for (const std::string& row : rows) core::PutRow(board, r++, row);
    state.TilesLeft = TilesOnBoard();
  }

  // The flow holds `steps` of time and the bar shows them, as after that many ticks.
  void SetTimeLeft(int steps) { SetTimeLeft(flow, steps); }
  void SetTimeLeft(GameFlow& which, int steps) {
    GameFlowTestPeer::SetTimeLeft(which, steps);
    view.progress = steps;
  }

  // A click in the middle of a cell.
  void Click(int c, int r) {
    flow.ImageMouseDown(state.OriginX + (c - 1) * state.CellWidth + state.CellWidth / 2,
                        state.OriginY + (r - 1) * state.CellHeight + state.CellHeight / 2);
  }

  // Takes a pair off the board: the player clicks `first`, then `second`; the automatic
  // removal finds its own pair, the same one on the boards these tests lay.
  void RemoveAPair(bool automatic, core::Cell first, core::Cell second) {
    if (automatic) {
      flow.SearchPair(core::saAutoRemove);
    } else {
      Click(first.X, first.Y);
      Click(second.X, second.Y);
    }
  }

  int TilesOnBoard() const { return core::CountTiles(board, state); }

  TempFolder folder;
  core::Board board{};
  core::GameState state{};
  records::RecordTable records;
  FakeView view;
  core::SeededRandom random{20240601u};
  GameFlow flow{board, state, records, view, random};
};

}  // namespace tessolin::flow
