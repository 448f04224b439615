#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "core/scan.h"
#include "core/state.h"
#include "fake_record_store.h"
#include "fake_view.h"
#include "flow/game_flow.h"
#include "support/board_text.h"
#include "support/boards.h"
#include "support/scripted_random.h"

namespace tessolin::flow {

// The flow's own time left, set directly where a test would otherwise tick it down.
struct GameFlowTestPeer {
  static void SetTimeLeft(GameFlow& flow, int steps) { flow.shown_.timeLeft = steps; }
};

// An easy board with two joinable pairs; the scan takes column 2 first: a at (2, 3) with a
// at (7, 3).
inline const std::vector<std::string> kTwoPairs = {
    "............", "............", ".a....a.....", "............",
    "............", "............", "..........bb",
};

// One window's worth of game: the single board, state and records, a fake window and
// fixed chance. The records keep no file; their calls are logged among the window's.
class FlowTest : public ::testing::Test {
 protected:
  FlowTest() { flow.Listen(view); }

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

  core::Board board{};
  core::GameState state{};
  FakeView view;
  FakeRecordStore records{view.calls};
  core::SeededRandom random{20240601u};
  GameFlow flow{board, state, records, view, random};
};

}  // namespace tessolin::flow
