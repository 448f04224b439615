#include <functional>
#include <string>
#include <vector>

#include "flow_fixture.h"

namespace tessolin::flow {

namespace {

// Where the view hands the flow an event in the middle of a removal.
struct Moment {
  const char* what;
  std::vector<std::string> board;
  bool automatic;
  const char* call;  // the view call inside which the event arrives
};

const std::vector<std::string> kLastPair = {
    "............", "............", ".a....a.....", "............",
    "............", "............", "............",
};
const std::vector<std::string> kDeadAfterPair = {
    "............", "............", ".a....a.....", "............",
    ".....cd.....", ".....dc.....", "............",
};

const Moment kMoments[] = {
    {"the player's repaint", kTwoPairs, false, "FlushPaint"},
    {"the player's pause", kTwoPairs, false, "Sleep"},
    {"the dead-board prompt", kDeadAfterPair, false, "AskYesNo"},
    {"the player's stage message", kLastPair, false, "ShowMessage"},
    {"the automatic repaint", kTwoPairs, true, "FlushPaint"},
    {"the automatic pause", kTwoPairs, true, "Sleep"},
    {"the automatic stage message", kLastPair, true, "ShowMessage"},
};

struct Snapshot {
  core::Board board;
  int tilesLeft, clickCount, difficulty, stage;
  bool hasMove;
  std::size_t calls;
  bool operator==(const Snapshot&) const = default;
};

class ReentryTest : public FlowTest {
 public:
  Snapshot Take() const {
    return {board,       state.TilesLeft, state.ClickCount, state.Difficulty,
            state.Stage, state.HasMove,   view.calls.size()};
  }
  void ClickAnyTile() {
    for (int c = 1; c <= state.Cols; ++c) {
      for (int r = 1; r <= state.Rows; ++r) {
        if (board[c][r] != 0) {
          Click(c, r);
          return;
        }
      }
    }
    Click(1, 1);
  }
};

struct Nested {
  const char* what;
  bool runs;
  std::function<void(ReentryTest&, GameFlow&)> event;
};

const Nested kNested[] = {
    {"a click", false, [](ReentryTest& t, GameFlow&) { t.ClickAnyTile(); }},
    {"a game start", false, [](ReentryTest&, GameFlow& f) { f.StartGame(3); }},
    {"a hint", false, [](ReentryTest&, GameFlow& f) { f.SearchPair(core::saHint); }},
    {"an automatic removal", false, [](ReentryTest&, GameFlow& f) { f.SearchPair(core::saAutoRemove); }},
    {"a probe", false, [](ReentryTest&, GameFlow& f) { f.SearchPair(core::saProbe); }},
    {"a shuffle", false, [](ReentryTest&, GameFlow& f) { f.ShuffleTiles(); }},
    {"a tick", true, [](ReentryTest&, GameFlow& f) { f.Timer1Timer(); }},
    {"the pause command", true, [](ReentryTest&, GameFlow& f) { f.N16Click(true); }},
};

TEST_F(ReentryTest, DuringARemovalOnlyTicksAndThePauseCommandRun) {
  for (const Moment& m : kMoments) {
    for (const Nested& n : kNested) {
      SCOPED_TRACE(std::string(n.what) + " inside " + m.what);
      Start(1);
      Lay(m.board);
      SetTimeLeft(60);
      view.defaultAnswer = false;
      bool arrived = false;
      Snapshot before{}, after{};
      int progressBefore = 0, progressAfter = 0;
      view.During(m.call, [&] {
        arrived = true;
        before = Take();
        progressBefore = view.progress;
        n.event(*this, flow);
        after = Take();
        progressAfter = view.progress;
      });

      RemoveAPair(m.automatic, {2, 3}, {7, 3});

      ASSERT_TRUE(arrived);
      if (n.runs) {
        EXPECT_GT(after.calls, before.calls);
      } else {
        EXPECT_EQ(after, before) << "the nested event must leave no trace";
      }
      if (std::string(n.what) == "a tick") {
        EXPECT_EQ(progressAfter, progressBefore - 1);
      }
      EXPECT_EQ(state.TilesLeft, TilesOnBoard());
      EXPECT_EQ(state.ClickCount, 0);
      EXPECT_EQ(state.Difficulty, 1);
    }
  }
}

// Once the removal is over the commands work again.
TEST_F(ReentryTest, TheGuardIsLiftedWhenTheRemovalEnds) {
  Start(1);
  Lay(kTwoPairs);
  Click(2, 3);
  Click(7, 3);
  view.calls.clear();
  flow.SearchPair(core::saHint);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"MarkCell 11 7 2", "MarkCell 12 7 2", "PairHinted 11 7 12 7"}));
  Click(11, 7);
  EXPECT_EQ(state.ClickCount, 1);
  flow.StartGame(2);
  EXPECT_EQ(state.Difficulty, 2);
}

}  // namespace

}  // namespace tessolin::flow
