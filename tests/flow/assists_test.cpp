#include <algorithm>
#include <string>
#include <vector>

#include "flow_fixture.h"

namespace tessolin::flow {

namespace {

using Calls = std::vector<std::string>;

// Nothing on it can be joined.
const std::vector<std::string> kDeadBlock = {
    "............", "............", "....cd......", "....dc......",
    "............", "............", "............",
};

TEST_F(FlowTest, HintMarksTheFirstPairAndMarksTheSameCellsWhenRepeated) {
  Start(1);
  Lay(kTwoPairs);
  const core::Board before = board;
  flow.SearchPair(core::saHint);
  flow.SearchPair(core::saHint);
  EXPECT_EQ(view.calls, (Calls{"MarkCell 2 3 2", "MarkCell 7 3 2", "PairHinted 2 3 7 3", "MarkCell 2 3 2",
                               "MarkCell 7 3 2", "PairHinted 2 3 7 3 off"}));
  EXPECT_EQ(board, before);
  EXPECT_EQ(state.TilesLeft, 4);
}

TEST_F(FlowTest, AutomaticRemovalRunsItsStepsInOrderWithoutScoring) {
  Start(1);
  Lay(kTwoPairs);
  state.Score = 150;
  view.scoreText = "150";
  SetTimeLeft(70);
  bool emptiedAtFlush = false;
  int tilesAtFlush = -1, tilesAtRepaint = -1;
  view.During("FlushPaint", [&] {
    emptiedAtFlush = board[2][3] == 0 && board[7][3] == 0;
    tilesAtFlush = state.TilesLeft;
  });
  view.During("DrawBoard", [&] { tilesAtRepaint = state.TilesLeft; });

  flow.SearchPair(core::saAutoRemove);

  EXPECT_EQ(view.calls, (Calls{"MarkCell 2 3 2", "MarkCell 7 3 2", "DrawConnectLine 2 3 7 3", "FlushPaint",
                               "Sleep 200", "SetGaugeProgress 71", "DrawBoard", "PairRemoved 1 2"}));
  EXPECT_TRUE(emptiedAtFlush);
  EXPECT_EQ(tilesAtFlush, 4);
  EXPECT_EQ(tilesAtRepaint, 2);
  EXPECT_EQ(state.TilesLeft, 2);
  EXPECT_EQ(state.Score, 150);
  EXPECT_EQ(view.scoreText, "150");
  EXPECT_EQ(view.progress, 71);
}

// With no pair to find, the two commands show the same message; only the removal shuffles.
struct NoPairCase {
  const char* what;
  core::SearchAction action;
  std::size_t repaints;
};

const NoPairCase kNoPairCases[] = {
    {"hint", core::saHint, 0},
    {"automatic removal", core::saAutoRemove, 3},
};

TEST_F(FlowTest, WithoutAPairTheCommandsSayNoAndOnlyTheRemovalShuffles) {
  for (const NoPairCase& k : kNoPairCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    Lay(kDeadBlock);
    const core::Board before = board;
    const auto counts = core::CodeCounts(board, state);

    flow.SearchPair(k.action);

    Calls expected{"ShowMessage 没有可提示的方块"};
    for (std::size_t i = 0; i < k.repaints; ++i) expected.insert(expected.end(), {"DrawBoard", "TilesShuffled"});
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(core::CodeCounts(board, state), counts);
    EXPECT_EQ(state.TilesLeft, 4);
    EXPECT_EQ(TilesOnBoard(), 4);
    if (k.repaints == 0) {
      EXPECT_EQ(board, before);
    }
  }
}

TEST_F(FlowTest, AutomaticRemovalAndShuffleKeepTheOpenSelection) {
  Start(1);
  // Every tile in the last row or column: no shuffle partner is ever occupied, so the
  // selected b stays where it is.
  Lay({"............", "............", "............", "............", "............", "...........b",
       "..c....c...b"});
  Click(12, 6);
  ASSERT_EQ(state.ClickCount, 1);

  flow.SearchPair(core::saAutoRemove);
  EXPECT_EQ(state.ClickCount, 1);
  EXPECT_EQ(state.FirstCell, (core::Cell{12, 6}));
  flow.ShuffleTiles();
  EXPECT_EQ(state.ClickCount, 1);
  EXPECT_EQ(state.FirstCell, (core::Cell{12, 6}));

  // The next tile click is still the second one, tested against the stored first cell.
  view.calls.clear();
  Click(12, 7);
  EXPECT_EQ(state.ClickCount, 0);
  EXPECT_EQ(view.CountPrefix("DrawConnectLine 12 7 12 6"), 1u);
}

TEST_F(FlowTest, ShuffleRepaintsOnceAndTouchesNoCounter) {
  Start(1);
  SetTimeLeft(33);
  const auto counts = core::CodeCounts(board, state);
  flow.ShuffleTiles();
  EXPECT_EQ(view.calls, (Calls{"DrawBoard", "TilesShuffled"}));
  EXPECT_EQ(core::CodeCounts(board, state), counts);
  EXPECT_EQ(state.TilesLeft, 84);
  EXPECT_EQ(TilesOnBoard(), 84);
  EXPECT_EQ(view.progress, 33);
}

// Before any game: the commands still run, on the empty board.
struct IdleCase {
  const char* what;
  int action;  // 0: the shuffle command
  Calls calls;
};

const IdleCase kIdleCases[] = {
    {"hint", core::saHint, {"ShowMessage 没有可提示的方块"}},
    {"automatic removal",
     core::saAutoRemove,
     {"ShowMessage 没有可提示的方块", "DrawBoard", "TilesShuffled", "DrawBoard", "TilesShuffled", "DrawBoard", "TilesShuffled"}},
    {"probe", core::saProbe, {}},
    {"shuffle", 0, {"DrawBoard", "TilesShuffled"}},
};

TEST_F(FlowTest, AssistCommandsBeforeAnyGameOnlyRepaintTheBlackBoard) {
  for (const IdleCase& k : kIdleCases) {
    SCOPED_TRACE(k.what);
    view.calls.clear();
    if (k.action == 0) {
      flow.ShuffleTiles();
    } else {
      flow.SearchPair(static_cast<core::SearchAction>(k.action));
    }
    EXPECT_EQ(view.calls, k.calls);
    EXPECT_EQ(board, core::Board{});
    EXPECT_EQ(state.Stage, 0);
    EXPECT_EQ(state.TilesLeft, 0);
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.ClickCount, 0);
    EXPECT_FALSE(state.HasMove);
    EXPECT_EQ(view.caption, "");
    EXPECT_FALSE(view.timerRunning);
  }
}

TEST_F(FlowTest, SearchPairIgnoresActionsItDoesNotKnow) {
  Start(1);
  Lay(kTwoPairs);
  state.HasMove = false;
  const core::Board before = board;
  for (int action : {0, 4, -1, 100}) flow.SearchPair(static_cast<core::SearchAction>(action));
  EXPECT_TRUE(view.calls.empty());
  EXPECT_FALSE(state.HasMove);
  EXPECT_EQ(board, before);
}

TEST_F(FlowTest, TheProbeOnlySetsHasMove) {
  Start(1);
  Lay(kTwoPairs);
  flow.SearchPair(core::saProbe);
  EXPECT_TRUE(state.HasMove);
  Lay(kDeadBlock);
  flow.SearchPair(core::saProbe);
  EXPECT_FALSE(state.HasMove);
  EXPECT_TRUE(view.calls.empty());
}

// After a time-out the commands work on the board left behind; the clock stays stopped.
TEST_F(FlowTest, AutomaticRemovalAfterATimeOutRaisesTheBarButKeepsTheGameOver) {
  Start(1);
  Lay(kTwoPairs);
  SetTimeLeft(1);
  flow.Timer1Timer();
  ASSERT_FALSE(view.timerRunning);
  flow.SearchPair(core::saAutoRemove);
  EXPECT_EQ(view.progress, 1);
  EXPECT_EQ(state.TilesLeft, 2);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_FALSE(view.boardEnabled);
}

TEST_F(FlowTest, AssistCommandsWorkOnTheBoardUnderThePausePicture) {
  Start(1);
  Lay({"............", "............", "...a....a...", "............", "............", "............",
       "............"});
  flow.N16Click(true);
  flow.SearchPair(core::saAutoRemove);
  EXPECT_EQ(state.Stage, 2);
  EXPECT_EQ(state.TilesLeft, 84);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_TRUE(view.pauseShown);
}

}  // namespace

}  // namespace tessolin::flow
