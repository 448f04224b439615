#include <string>
#include <vector>

#include "flow_fixture.h"

namespace tessolin::flow {

namespace {

using Calls = std::vector<std::string>;

struct StartCase {
  const char* what;
  int difficulty;
  int cols;
  int rows;
};

const StartCase kStartCases[] = {
    {"easy", 1, 12, 7},
    {"normal", 2, 13, 8},
    {"hard", 3, 14, 9},
};

TEST_F(FlowTest, StartGameWalksItsStepsInOrderAndDealsBeforeTheRepaint) {
  for (const StartCase& k : kStartCases) {
    SCOPED_TRACE(k.what);
    view.calls.clear();
    int tilesAtRepaint = -1;
    view.During("DrawBoard", [&] { tilesAtRepaint = TilesOnBoard(); });

    flow.StartGame(k.difficulty);

    EXPECT_EQ(view.calls, (Calls{"SetStageCaption 第1关：不变化", "SetBoardEnabled 1", "StartTimer",
                                 "ShowTimeAndScore", "SetGaugeProgress 100", "DrawBoard"}));
    EXPECT_EQ(state.Difficulty, k.difficulty);
    EXPECT_EQ(state.Stage, 1);
    EXPECT_EQ(state.Cols, k.cols);
    EXPECT_EQ(state.Rows, k.rows);
    EXPECT_EQ(state.TilesLeft, k.cols * k.rows);
    EXPECT_EQ(tilesAtRepaint, k.cols * k.rows);
    EXPECT_EQ(view.drawnBoard, board) << "the view is handed the board just dealt";
    EXPECT_EQ(view.drawnGeometry, core::GeometryOf(state)) << "and the new game's geometry";
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.ClickCount, 0);
  }
}

// Whatever the old game left, a new one starts clean where it must and leaves the rest.
TEST_F(FlowTest, StartGameDropsTheOldGameButLeavesScoreTextColorPauseAndRecords) {
  Start(1);
  Lay({"aa..........", "............", "............", "............", "............", "............",
       "bb.........."});
  Click(1, 1);
  Click(2, 1);
  ASSERT_EQ(view.scoreText, "50");
  Click(1, 7);  // a selection still open when the new game comes
  ASSERT_EQ(state.ClickCount, 1);
  SetTimeLeft(5);
  flow.Timer1Timer();
  ASSERT_EQ(view.color, GaugeColor::Red);
  flow.N16Click(true);
  const FakeRecordStore::Record record = records.table[1];

  flow.StartGame(2);

  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(view.scoreText, "50") << "the label waits for the first pair of the new game";
  EXPECT_EQ(state.ClickCount, 0);
  EXPECT_EQ(view.progress, 100);
  EXPECT_EQ(view.color, GaugeColor::Red) << "only the tick colors the bar";
  EXPECT_TRUE(view.pauseShown);
  EXPECT_TRUE(view.timerRunning) << "a game started under the pause picture runs its clock";
  EXPECT_EQ(view.CountPrefix("InputName"), 0u) << "an abandoned game gets no record check";
  EXPECT_EQ(records.table[1], record);
  EXPECT_EQ(view.CountPrefix("RefreshRecord"), 0u);

  Lay({"cc...........", ".............", ".............", ".............", ".............", ".............",
       ".............", "dd..........."});
  Click(1, 1);
  Click(2, 1);
  EXPECT_EQ(view.scoreText, "50");
}

TEST_F(FlowTest, StartGameAfterATimeOutOpensTheBoardAgain) {
  Start(1);
  SetTimeLeft(1);
  flow.Timer1Timer();
  ASSERT_FALSE(view.boardEnabled);
  ASSERT_FALSE(view.timerRunning);

  flow.StartGame(3);

  EXPECT_TRUE(view.boardEnabled);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_EQ(view.progress, 100);
  EXPECT_EQ(state.TilesLeft, 126);
  EXPECT_EQ(TilesOnBoard(), 126);
}

TEST_F(FlowTest, StartGameWithoutAPresetChangesNothing) {
  for (int difficulty : {0, 4, -1}) {
    SCOPED_TRACE(difficulty);
    flow.StartGame(difficulty);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(state.Cols, 0);
    EXPECT_EQ(state.Stage, 0);
  }
}

// The last pair of a board, removed by the player or by the automatic removal.
struct AdvanceCase {
  const char* what;
  int stage;
  bool automatic;
  int nextStage;
  const char* message;
  const char* caption;
};

const AdvanceCase kAdvanceCases[] = {
    {"player clears stage 4", 4, false, 5, "恭喜你，过关了！", "第5关：左右分离"},
    {"player clears stage 9", 9, false, 1, "你太厉害了！", "第1关：不变化"},
    {"player clears stage 1", 1, false, 2, "恭喜你，过关了！", "第2关：从上到下"},
    {"automatic removal clears stage 4", 4, true, 5, "恭喜你，过关了！", "第5关：左右分离"},
    {"automatic removal clears stage 9", 9, true, 1, "你太厉害了！", "第1关：不变化"},
};

TEST_F(FlowTest, ClearingABoardAdvancesTheStageWithItsMessageAndANewDeal) {
  for (const AdvanceCase& k : kAdvanceCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    state.Stage = k.stage;
    state.Score = 300;
    view.scoreText = "300";
    view.caption = "old caption";
    Lay({"............", "............", "...a....a...", "............", "............", "............",
         "............"});
    SetTimeLeft(40);

    // While the message is open: bar full, stage counted on, board still the emptied one,
    // the caption still the old stage's.
    int stageInBox = -1, tilesInBox = -1, progressInBox = -1;
    std::string captionInBox;
    view.During("ShowMessage", [&] {
      stageInBox = state.Stage;
      tilesInBox = TilesOnBoard();
      progressInBox = view.progress;
      captionInBox = view.caption;
    });

    RemoveAPair(k.automatic, {4, 3}, {9, 3});

    const int points = k.automatic ? 0 : 50;
    EXPECT_EQ(view.Count("ShowMessage " + std::string(k.message)), 1u);
    EXPECT_EQ(view.CountPrefix("AskYesNo"), 0u) << "no dead-board prompt for the last pair";
    EXPECT_EQ(stageInBox, k.nextStage);
    EXPECT_EQ(tilesInBox, 0);
    EXPECT_EQ(progressInBox, 100);
    EXPECT_EQ(captionInBox, "old caption");
    EXPECT_EQ(view.After("ShowMessage " + std::string(k.message)),
              (Calls{"SetStageCaption " + std::string(k.caption), "DrawBoard"}));
    EXPECT_EQ(state.Stage, k.nextStage);
    EXPECT_EQ(state.TilesLeft, 84);
    EXPECT_EQ(TilesOnBoard(), 84);
    EXPECT_EQ(state.Score, 300 + points) << "the score adds up across stages";
    EXPECT_EQ(view.scoreText, k.automatic ? "300" : "350");
    EXPECT_EQ(view.caption, k.caption);
  }
}

}  // namespace

}  // namespace tessolin::flow
