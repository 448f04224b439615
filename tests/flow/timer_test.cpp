#include <string>
#include <vector>

#include "flow_fixture.h"
#include "support/case_name.h"

namespace tessolin::flow {

namespace {

using Calls = std::vector<std::string>;

struct TickCase {
  const char* what;
  int before;
  int after;
  GaugeColor color;
  bool timeOut;
};

const TickCase kTickCases[] = {
    {"50 is still green", 51, 50, GaugeColor::Green, false},
    {"49 turns yellow", 50, 49, GaugeColor::Yellow, false},
    {"11 is still yellow", 12, 11, GaugeColor::Yellow, false},
    {"10 turns red", 11, 10, GaugeColor::Red, false},
    {"1 is red", 2, 1, GaugeColor::Red, false},
    {"0 ends the game", 1, 0, GaugeColor::Red, true},
    {"an empty bar stays empty and ends it again", 0, 0, GaugeColor::Red, true},
    {"a full bar goes green", 100, 99, GaugeColor::Green, false},
};

TEST_F(FlowTest, EachTickTakesOneStepAndColorsTheBar) {
  for (const TickCase& k : kTickCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    SetTimeLeft(k.before);
    view.color = GaugeColor::Green;
    flow.Timer1Timer();
    EXPECT_EQ(view.progress, k.after);
    EXPECT_EQ(view.color, k.color);
    EXPECT_EQ(view.Count("ShowMessage 时间到了！"), k.timeOut ? 1u : 0u);
    EXPECT_EQ(view.timerRunning, !k.timeOut);
    EXPECT_EQ(view.boardEnabled, !k.timeOut);
  }
}

TEST_F(FlowTest, APairRemovedAt49KeepsTheYellowUntilTheNextTick) {
  Start(1);
  Lay({"aa..........", "............", "............", "............", "............", "............",
       "bb.........."});
  SetTimeLeft(50);
  flow.Timer1Timer();
  ASSERT_EQ(view.color, GaugeColor::Yellow);
  Click(1, 1);
  Click(2, 1);
  EXPECT_EQ(view.progress, 50);
  EXPECT_EQ(view.color, GaugeColor::Yellow);
  flow.Timer1Timer();
  EXPECT_EQ(view.progress, 49);
  EXPECT_EQ(view.color, GaugeColor::Yellow);
}

TEST_F(FlowTest, AGameStartedAfterATimeOutShowsAFullRedBarUntilItsFirstTick) {
  Start(1);
  SetTimeLeft(1);
  flow.Timer1Timer();
  flow.StartGame(1);
  EXPECT_EQ(view.progress, 100);
  EXPECT_EQ(view.color, GaugeColor::Red);
  flow.Timer1Timer();
  EXPECT_EQ(view.color, GaugeColor::Green);
}

// Runs a game of the given difficulty out of time with the given score.
class TimeOutTest : public FlowTest {
 protected:
  void RunOut(int difficulty, int score) {
    Start(difficulty);
    state.Score = score;
    SetTimeLeft(1);
    flow.Timer1Timer();
  }
};

struct RecordCheckCase {
  const char* what;
  int stored;
  int score;
  bool record;
};

const RecordCheckCase kRecordCheckCases[] = {
    {"a higher score is a record", 200, 250, true},
    {"an equal score is none", 250, 250, false},
    {"0 against 0 is none", 0, 0, false},
    {"a lower score is none", 300, 250, false},
};

TEST_F(TimeOutTest, OnlyAStrictlyHigherScoreIsARecord) {
  for (const RecordCheckCase& k : kRecordCheckCases) {
    SCOPED_TRACE(k.what);
    records.table[2] = {"老王", k.stored};
    view.names = {"小李"};
    const FakeRecordStore::Record inFile = records.stored[2];
    RunOut(2, k.score);
    EXPECT_EQ(view.CountPrefix("InputName"), k.record ? 1u : 0u);
    EXPECT_EQ(view.Count("ShowScoreForm"), k.record ? 1u : 0u);
    const FakeRecordStore::Record taken{"小李", k.score};
    const FakeRecordStore::Record kept{"老王", k.stored};
    EXPECT_EQ(records.table[2], k.record ? taken : kept);
    EXPECT_EQ(view.CountPrefix("WriteRecord"), k.record ? 1u : 0u) << "nothing is written without a record";
    EXPECT_EQ(records.stored[2], k.record ? taken : inFile);
  }
}

// A slower pace makes the game easier: its score, however high, is no record, and the
// time-out says so before its box.
TEST_F(TimeOutTest, AGameAtASlowerPaceTakesNoRecord) {
  for (int pace : {2, 4}) {
    SCOPED_TRACE(pace);
    records.table[1] = {"老王", 10};
    view.names = {"小李"};
    view.calls.clear();
    flow.SetPace(pace);
    RunOut(1, 500);
    EXPECT_EQ(view.After("SetBoardEnabled 0"), (Calls{"TimeUp 500 slowed", "ShowMessage 时间到了！"}));
    EXPECT_EQ(records.table[1], (FakeRecordStore::Record{"老王", 10}));
  }
  flow.SetPace(1);
  RunOut(1, 500);
  EXPECT_EQ(records.table[1], (FakeRecordStore::Record{"小李", 500})) << "back at the usual pace";
}

struct RecordOrderCase {
  const char* what;
  int difficulty;
  const char* prompt;
  bool writtenBeforeTheDialog;
};

const RecordOrderCase kRecordOrderCases[] = {
    {"easy writes, then shows", 1, "已破简单级纪录,请留尊姓大名", true},
    {"normal shows, then writes", 2, "已破普通级纪录,请留尊姓大名", false},
    {"hard shows, then writes", 3, "已破困难级纪录,请留尊姓大名", false},
};

TEST_F(TimeOutTest, ARecordIsAskedForThenWrittenAndShownInTheDifficultysOrder) {
  for (const RecordOrderCase& k : kRecordOrderCases) {
    SCOPED_TRACE(k.what);
    const int d = k.difficulty;
    view.names = {"张三"};
    int scoreInFileAtDialog = -1;
    std::string nameInMemoryAtDialog;
    view.During("ShowScoreForm", [&] {
      scoreInFileAtDialog = records.stored[d].score;
      nameInMemoryAtDialog = records.table[d].name;
    });
    const int before = records.RecordScore(d);
    RunOut(d, before + 100);

    const std::string n = std::to_string(d);
    Calls expected{"SetGaugeProgress 0",
                   "SetGaugeColor Red",
                   "StopTimer",
                   "SetBoardEnabled 0",
                   "TimeUp " + std::to_string(before + 100),
                   "ShowMessage 时间到了！",
                   "RefreshRecord " + n,
                   "InputName 破纪录 " + std::string(k.prompt),
                   "SetRecord " + n + " 张三 " + std::to_string(before + 100)};
    if (k.writtenBeforeTheDialog) {
      expected.insert(expected.end(), {"WriteRecord " + n, "ShowScoreForm"});
    } else {
      expected.insert(expected.end(), {"ShowScoreForm", "WriteRecord " + n});
    }
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(nameInMemoryAtDialog, "张三") << "the dialog shows the table already updated";
    EXPECT_EQ(scoreInFileAtDialog, k.writtenBeforeTheDialog ? before + 100 : before);
    EXPECT_EQ(records.stored[d], (FakeRecordStore::Record{"张三", before + 100}));
  }
}

// Another copy of the game keeps its records in the same file.
struct OtherGameCase {
  const char* what;
  int difficulty;
  int storedBefore;       // by the other game before the time-out; 0 for none
  int storedWhileTyping;  // by the other game while the name is typed; 0 for none
  bool asked;             // the score 250 is a record
  int inFile;             // the record afterwards, in the file and in the table
  bool refilled;          // the open hall of fame is filled again
  bool told;              // the player is told the other record stands
};

const OtherGameCase kOtherGameCases[] = {
    {"a higher record stored before the time-out leaves none", 2, 300, 0, false, 300, false, false},
    {"a lower one stored before it is beaten", 2, 100, 0, true, 250, false, false},
    {"a higher one stored while typing stands, normal", 2, 0, 300, true, 300, true, true},
    {"a higher one stored while typing stands, hard", 3, 0, 300, true, 300, true, true},
    {"a higher one stored while typing stands, easy shows it at once", 1, 0, 300, true, 300, false, true},
    {"an equal one stored while typing stands", 3, 0, 250, true, 250, true, true},
    {"a lower one stored while typing is beaten", 3, 0, 100, true, 250, false, false},
};

class OtherGame : public TimeOutTest, public ::testing::WithParamInterface<OtherGameCase> {
 protected:
  void Store(int d, int score) { records.StoreAsAnotherCopy(d, "别人", score); }
};

TEST_P(OtherGame, NoStoredRecordIsLoweredAndTheTableShowsTheFile) {
  const OtherGameCase& k = GetParam();
  const int d = k.difficulty;
  if (k.storedBefore > 0) Store(d, k.storedBefore);
  if (k.storedWhileTyping > 0) view.During("InputName", [&] { Store(d, k.storedWhileTyping); });
  int shownScore = -1;
  view.During("ShowScoreForm", [&] { shownScore = records.RecordScore(d); });
  view.names = {"张三"};
  RunOut(d, 250);

  EXPECT_EQ(view.CountPrefix("InputName"), k.asked ? 1u : 0u);
  EXPECT_EQ(records.stored[d].score, k.inFile);
  EXPECT_EQ(records.table[d].score, k.inFile);
  EXPECT_EQ(records.table[d].name, k.told || k.inFile != 250 ? "别人" : "张三");
  EXPECT_EQ(view.Count("RefillScoreForm"), k.refilled ? 1u : 0u);
  const std::string told = "ShowMessage 另一局游戏刚刚存下了 " + std::to_string(k.inFile) +
                           " 分的纪录，你的 250 分没有超过它，英雄榜保留那条纪录。";
  EXPECT_EQ(view.Count(told), k.told ? 1u : 0u);
  if (d == 1 && k.asked) {
    EXPECT_EQ(shownScore, k.inFile) << "easy is shown after its write";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherGame, ::testing::ValuesIn(kOtherGameCases), NameFromWhat());

TEST_F(TimeOutTest, CancelTakesTheRecordWithAnEmptyName) {
  RunOut(1, 50);  // nothing queued: the box was cancelled
  EXPECT_EQ(records.table[1], (FakeRecordStore::Record{"", 50}));
  EXPECT_EQ(records.stored[1], (FakeRecordStore::Record{"", 50})) << "an empty name, not the default one";
}

TEST_F(TimeOutTest, NoGameMeansNoRecordStep) {
  records.table[1].score = -10;  // even a score of 0 would beat it
  SetTimeLeft(1);
  flow.Timer1Timer();
  EXPECT_EQ(view.calls, (Calls{"SetGaugeProgress 0", "SetGaugeColor Red", "StopTimer", "SetBoardEnabled 0",
                               "TimeUp 0", "ShowMessage 时间到了！"}));
}

// A write that is refused ends the time-out; the table in memory keeps the new record.
struct RefusedCase {
  const char* what;
  int difficulty;
  bool dialogShown;
};

const RefusedCase kRefusedCases[] = {
    {"easy fails before its dialog", 1, false},
    {"hard fails after its dialog", 3, true},
};

TEST_F(TimeOutTest, ARefusedWriteEndsTheTimeOutAndKeepsTheTableUpdated) {
  for (const RefusedCase& k : kRefusedCases) {
    SCOPED_TRACE(k.what);
    const int d = k.difficulty;
    records.refuseWrites = true;
    const FakeRecordStore::Record inFile = records.stored[d];
    Start(d);
    state.Score = 400;
    SetTimeLeft(1);
    view.names = {"李四"};

    EXPECT_THROW(flow.Timer1Timer(), records::RecordWriteError);

    EXPECT_EQ(view.Count("ShowScoreForm"), k.dialogShown ? 1u : 0u);
    EXPECT_EQ(view.calls.back(), "WriteRecord " + std::to_string(d)) << "nothing runs after the refusal";
    EXPECT_EQ(records.table[d], (FakeRecordStore::Record{"李四", 400}));
    EXPECT_EQ(records.stored[d], inFile);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_FALSE(view.boardEnabled);

    records.refuseWrites = false;
    flow.StartGame(d);
    EXPECT_TRUE(view.timerRunning) << "the next game starts as usual";
    EXPECT_TRUE(view.boardEnabled);
  }
}

TEST_F(FlowTest, PauseStopsTheClockUnderThePictureAndResumeStartsIt) {
  Start(1);
  flow.N16Click(true);
  EXPECT_EQ(view.calls, (Calls{"StopTimer", "SetPauseShown 1"}));
  EXPECT_FALSE(view.timerRunning);
  EXPECT_TRUE(view.pauseShown);
  EXPECT_TRUE(view.boardEnabled) << "the picture takes the clicks, the board stays enabled";
  view.calls.clear();
  flow.N16Click(false);
  EXPECT_EQ(view.calls, (Calls{"StartTimer", "SetPauseShown 0"}));
  EXPECT_TRUE(view.timerRunning);
  EXPECT_FALSE(view.pauseShown);
}

TEST_F(FlowTest, AGameStartedWhilePausedRunsItsClockUnderThePicture) {
  Start(1);
  flow.N16Click(true);
  flow.StartGame(2);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_TRUE(view.pauseShown);
  flow.N16Click(false);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_FALSE(view.pauseShown);
}

TEST_F(TimeOutTest, PausingTwiceAfterATimeOutTimesOutAgainAtTheNextTick) {
  view.names = {"王五"};
  RunOut(1, 100);
  ASSERT_EQ(records.RecordScore(1), 100);
  flow.N16Click(true);
  flow.N16Click(false);
  ASSERT_TRUE(view.timerRunning);
  view.calls.clear();

  flow.Timer1Timer();

  EXPECT_EQ(view.After("SetGaugeColor Red"),
            (Calls{"StopTimer", "SetBoardEnabled 0", "TimeUp 100", "ShowMessage 时间到了！", "RefreshRecord 1"}))
      << "the same score is no record the second time";
  EXPECT_FALSE(view.timerRunning);
}

TEST_F(TimeOutTest, PausingTwiceBeforeAnyGameRunsTheHiddenBarOut) {
  flow.N16Click(true);
  flow.N16Click(false);
  for (int tick = 1; tick < 100; ++tick) flow.Timer1Timer();
  EXPECT_EQ(view.Count("ShowMessage 时间到了！"), 0u);
  EXPECT_TRUE(view.timerRunning);
  flow.Timer1Timer();
  EXPECT_EQ(view.Count("ShowMessage 时间到了！"), 1u);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_FALSE(view.boardEnabled);
  EXPECT_EQ(view.CountPrefix("InputName"), 0u);

  flow.StartGame(1);
  EXPECT_TRUE(view.boardEnabled);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_EQ(state.TilesLeft, 84);
}

// The player leaves the stage message open until the time runs out.
TEST_F(FlowTest, ATimeOutInsideTheStageMessageStillGetsTheNewBoardAfterwards) {
  Start(1);
  records.table[1].score = 1000;
  Lay({"............", "............", "...a....a...", "............", "............", "............",
       "............"});
  view.During("ShowMessage", [&] {
    for (int tick = 0; tick < 100; ++tick) flow.Timer1Timer();
  });
  Click(4, 3);
  Click(9, 3);

  const Calls tail = view.After("ShowMessage 时间到了！");
  EXPECT_EQ(tail, (Calls{"RefreshRecord 1", "SetStageCaption 第2关：从上到下", "DrawBoard"}));
  EXPECT_EQ(state.Stage, 2);
  EXPECT_EQ(state.TilesLeft, 84);
  EXPECT_EQ(TilesOnBoard(), 84);
  EXPECT_FALSE(view.boardEnabled);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(view.progress, 0);
}

TEST_F(FlowTest, ATimeOutInsideTheDeadBoardPromptStillShufflesOnYes) {
  Start(1);
  Lay({"............", "............", "....cd......", "....dc......", "............", "ee..........",
       "............"});
  records.table[1].score = 1000;
  view.answers = {true};
  SetTimeLeft(0);  // the pair's step brings it to 1, the tick in the prompt to 0
  view.During("AskYesNo", [&] { flow.Timer1Timer(); });
  Click(1, 6);
  Click(2, 6);
  EXPECT_EQ(view.After("ShowMessage 时间到了！"), (Calls{"RefreshRecord 1", "DrawBoard", "TilesShuffled", "DrawBoard", "TilesShuffled", "DrawBoard", "TilesShuffled"}));
  EXPECT_FALSE(view.boardEnabled);
  EXPECT_EQ(state.TilesLeft, 4);
}

}  // namespace

}  // namespace tessolin::flow
