// What the window is told a move came to, for a player who listens: in order, and before
// any box that follows the move.
#include <functional>
#include <string>
#include <vector>

#include "flow_fixture.h"

namespace tessolin::flow {

namespace {

using Calls = std::vector<std::string>;

// The calls a listener hears of, and the boxes that come up between them.
Calls Told(const Calls& calls) {
  Calls told;
  for (const std::string& c : calls) {
    for (const char* kind :
         {"CardSelected", "SelectionEnded", "PairRemoved", "PairHinted", "AskYesNo", "ShowMessage"}) {
      if (c.rfind(kind, 0) == 0) told.push_back(c);
    }
  }
  return told;
}

// Two pairs: a a joined straight along row 1, b b in the corners of row 7 (joined through
// the ring below the board).
const std::vector<std::string> kPairs = {
    "a..a........", "............", "............", "............",
    "............", "............", "b..........b",
};
// One pair, the last: its removal clears the board.
const std::vector<std::string> kLastPair = {
    "a..a........", "............", "............", "............",
    "............", "............", "............",
};
// Removing a a leaves a dead 2 x 2 block of c and d.
const std::vector<std::string> kDeadAfter = {
    "a..a........", "............", "....cd......", "....dc......",
    "............", "............", "............",
};

}  // namespace

TEST_F(FlowTest, EachMoveIsToldWithWhatItCameTo) {
  struct Case {
    const char* what;
    const std::vector<std::string>* board;
    std::function<void()> play;
    Calls told;
  };
  const Case cases[] = {
      {"a pair: selected, then removed with its letter and the cards left",
       &kPairs,
       [this] {
         Click(1, 1);
         Click(4, 1);
       },
       {"CardSelected 1 1", "SelectionEnded Removed", "PairRemoved 1 2"}},
      {"another letter refuses the pair",
       &kPairs,
       [this] {
         Click(1, 1);
         Click(1, 7);
       },
       {"CardSelected 1 1", "SelectionEnded Refused"}},
      {"the selected card again takes the selection back",
       &kPairs,
       [this] {
         Click(4, 1);
         Click(4, 1);
       },
       {"CardSelected 4 1", "SelectionEnded TakenBack"}},
      {"equal letters that do not join are refused",
       &kDeadAfter,
       [this] {
         Click(5, 3);
         Click(6, 4);
       },
       {"CardSelected 5 3", "SelectionEnded Refused"}},
      {"an empty cell tells nothing",
       &kPairs,
       [this] {
         Click(1, 1);
         Click(2, 1);
       },
       {"CardSelected 1 1"}},
      {"the removal is told before the dead-board prompt",
       &kDeadAfter,
       [this] {
         Click(1, 1);
         Click(4, 1);
       },
       {"CardSelected 1 1", "SelectionEnded Removed", "PairRemoved 1 4",
        "AskYesNo Information 没有可提示的方块，是否洗牌？"}},
      {"the last pair is told before the stage message",
       &kLastPair,
       [this] {
         Click(1, 1);
         Click(4, 1);
       },
       {"CardSelected 1 1", "SelectionEnded Removed", "PairRemoved 1 0", "ShowMessage 恭喜你，过关了！"}},
      {"the automatic removal tells its pair and leaves the selection open",
       &kPairs,
       [this] {
         Click(1, 7);
         flow.SearchPair(core::saAutoRemove);
       },
       {"CardSelected 1 7", "PairRemoved 1 2"}},
      {"the automatic removal of the last pair is told before the stage message",
       &kLastPair,
       [this] { flow.SearchPair(core::saAutoRemove); },
       {"PairRemoved 1 0", "ShowMessage 恭喜你，过关了！"}},
      {"the hint tells its two cards each time it is asked, and when it is drawn off",
       &kPairs,
       [this] {
         flow.SearchPair(core::saHint);
         flow.SearchPair(core::saHint);
       },
       {"PairHinted 1 1 4 1", "PairHinted 1 1 4 1 off"}},
      {"a new game ends an open selection",
       &kPairs,
       [this] {
         Click(1, 1);
         flow.StartGame(2);
       },
       {"CardSelected 1 1", "SelectionEnded NewGame"}},
      {"a new game without a selection ends none",
       &kPairs,
       [this] {
         Click(1, 1);
         Click(1, 1);
         flow.StartGame(2);
       },
       {"CardSelected 1 1", "SelectionEnded TakenBack"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Start(1);
    Lay(*k.board);
    k.play();
    EXPECT_EQ(Told(view.calls), k.told);
  }
}

TEST_F(FlowTest, AHintWithoutAPairTellsNoCards) {
  Start(1);
  Lay({"............", "............", "....cd......", "....dc......", "............", "............",
       "............"});
  flow.SearchPair(core::saHint);
  EXPECT_EQ(Told(view.calls), (Calls{"ShowMessage 没有可提示的方块"}));
}

}  // namespace tessolin::flow
