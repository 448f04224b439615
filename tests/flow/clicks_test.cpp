#include <string>
#include <utility>
#include <vector>

#include "flow_fixture.h"

namespace tessolin::flow {

namespace {

using Calls = std::vector<std::string>;

// The handler takes no button: a right or middle click reaches it as the same call and
// selects exactly as a left click does, so the hit test below covers them all.
struct HitCase {
  const char* what;
  int x;
  int y;
  int col;  // 0: the click is ignored
  int row;
};

const HitCase kHitCases[] = {
    {"first pixel column is outside", 80, 125, 0, 0},
    {"just right of the left edge", 81, 125, 1, 1},
    {"last pixel of column 1", 119, 125, 1, 1},
    {"first pixel of column 2", 120, 125, 2, 1},
    {"last pixel of the board", 559, 449, 12, 7},
    {"right edge is outside", 560, 125, 0, 0},
    {"left of the board", 10, 125, 0, 0},
    {"first pixel row is outside", 100, 100, 0, 0},
    {"just below the top edge", 100, 101, 1, 1},
    {"last pixel of row 1", 100, 149, 1, 1},
    {"first pixel of row 2", 100, 150, 1, 2},
    {"bottom edge is outside", 100, 450, 0, 0},
    {"below the board", 100, 520, 0, 0},
};

TEST_F(FlowTest, OnlyClicksStrictlyInsideTheTileAreaSelect) {
  for (const HitCase& k : kHitCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    flow.ImageMouseDown(k.x, k.y);
    if (k.col == 0) {
      EXPECT_TRUE(view.calls.empty());
      EXPECT_EQ(state.ClickCount, 0);
    } else {
      const std::string cell = std::to_string(k.col) + " " + std::to_string(k.row);
      EXPECT_EQ(view.calls, (Calls{"MarkCell " + cell + " 1", "CardSelected " + cell}));
      EXPECT_EQ(state.ClickCount, 1);
      EXPECT_EQ(state.FirstCell, (core::Cell{k.col, k.row}));
    }
  }
}

TEST_F(FlowTest, NoClickIsTakenBeforeTheFirstGame) {
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{100, 125}, std::pair{639, 549}}) {
    flow.ImageMouseDown(x, y);
  }
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(state.ClickCount, 0);
}

// Row 1: a b . ... a; a dead 2 x 2 block of c and d in columns 5-6, rows 3-4; e e below.
const std::vector<std::string> kSelectionBoard = {
    "ab.........a", "............", "....cd......", "....dc......",
    "............", "ee..........", "b...........",
};

struct SelectionCase {
  const char* what;
  std::vector<std::pair<int, int>> clicks;
  Calls calls;
  int clickCount;
  core::Cell firstCell;
};

const SelectionCase kSelectionCases[] = {
    {"a tile selects", {{1, 1}}, {"MarkCell 1 1 1", "CardSelected 1 1"}, 1, {1, 1}},
    {"an empty cell selects nothing", {{3, 1}}, {}, 0, {0, 0}},
    {"an empty cell keeps the selection and its mark",
     {{1, 1}, {3, 1}},
     {"MarkCell 1 1 1", "CardSelected 1 1"},
     1,
     {1, 1}},
    {"clicking the selected tile again unselects it",
     {{1, 1}, {1, 1}},
     {"MarkCell 1 1 1", "CardSelected 1 1", "MarkCell 1 1 1", "SelectionEnded TakenBack"},
     0,
     {1, 1}},
    {"another letter unselects the first",
     {{1, 1}, {2, 1}},
     {"MarkCell 1 1 1", "CardSelected 1 1", "MarkCell 1 1 1", "SelectionEnded Refused"},
     0,
     {1, 1}},
    {"a third click selects anew",
     {{1, 1}, {2, 1}, {2, 1}},
     {"MarkCell 1 1 1", "CardSelected 1 1", "MarkCell 1 1 1", "SelectionEnded Refused", "MarkCell 2 1 1",
      "CardSelected 2 1"},
     1,
     {2, 1}},
    {"equal letters without a path unselect",
     {{5, 3}, {6, 4}},
     {"MarkCell 5 3 1", "CardSelected 5 3", "MarkCell 5 3 1", "SelectionEnded Refused"},
     0,
     {5, 3}},
};

TEST_F(FlowTest, SelectionFollowsTheClicksAndRemovesNothingWithoutAPath) {
  for (const SelectionCase& k : kSelectionCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    Lay(kSelectionBoard);
    const core::Board before = board;
    const int tilesBefore = state.TilesLeft;
    SetTimeLeft(60);
    view.scoreText = "250";
    state.Score = 250;

    for (auto [c, r] : k.clicks) Click(c, r);

    EXPECT_EQ(view.calls, k.calls);
    EXPECT_EQ(state.ClickCount, k.clickCount);
    if (k.clickCount == 1) {
      EXPECT_EQ(state.FirstCell, k.firstCell);
    }
    EXPECT_EQ(board, before);
    EXPECT_EQ(state.TilesLeft, tilesBefore);
    EXPECT_EQ(state.Score, 250);
    EXPECT_EQ(view.scoreText, "250");
    EXPECT_EQ(view.progress, 60);
  }
}

TEST_F(FlowTest, RemovalRunsItsStepsInOrder) {
  Start(1);
  Lay({"............", "............", "..a.........", "............", "....a.......", "............",
       "bb.........."});
  SetTimeLeft(50);
  // What the player's screen and the state hold at the moments that matter.
  bool emptiedAtFlush = false;
  int tilesAtRepaint = -1;
  core::ConnectPath recorded;
  view.During("DrawConnectLine", [&] { recorded = state.Path; });
  view.During("FlushPaint", [&] { emptiedAtFlush = board[3][3] == 0 && board[5][5] == 0; });
  view.During("DrawBoard", [&] { tilesAtRepaint = state.TilesLeft; });

  Click(5, 5);
  Click(3, 3);

  EXPECT_EQ(view.calls, (Calls{"MarkCell 5 5 1", "CardSelected 5 5", "SelectionEnded Removed",
                               "MarkCell 3 3 1", "DrawConnectLine 3 3 5 5", "FlushPaint", "Sleep 500",
                               "SetGaugeProgress 51", "SetScoreText 50", "DrawBoard", "PairRemoved 1 2"}));
  EXPECT_TRUE(emptiedAtFlush);
  EXPECT_EQ(tilesAtRepaint, 4) << "TilesLeft drops after the repaint";
  // The cell just clicked is the connection test's first cell: its corner on that cell's
  // row is taken, (5, 3); the other order would have turned at (3, 5).
  EXPECT_EQ(recorded.PathKind, core::pkOneTurn);
  EXPECT_EQ(recorded.Turn1X, 5);
  EXPECT_EQ(recorded.Turn1Y, 3);
  EXPECT_EQ(view.drawnPath, recorded) << "the line drawn is the path just found";
  EXPECT_EQ(state.TilesLeft, 2);
  EXPECT_EQ(TilesOnBoard(), 2);
  EXPECT_EQ(state.ClickCount, 0);
  EXPECT_EQ(state.Score, 50);
  EXPECT_EQ(view.progress, 51);
}

TEST_F(FlowTest, EveryPairAddsFiftyToTheLabelAndAFullBarStaysFull) {
  Start(1);
  Lay({"aa..........", "............", "bb..........", "............", "cc..........", "............",
       "dd.........."});
  const char* labels[] = {"50", "100", "150"};
  for (int pair = 0; pair < 3; ++pair) {
    SCOPED_TRACE(pair);
    Click(1, 1 + 2 * pair);
    Click(2, 1 + 2 * pair);
    EXPECT_EQ(view.scoreText, labels[pair]);
    EXPECT_EQ(view.progress, 100);
  }
}

TEST_F(FlowTest, StageShiftMovesTheTilesBeforeTheRepaint) {
  Start(1);
  state.Stage = 2;  // tiles fall toward the bottom row
  Lay({"............", "............", "............", "............", "b...........", "a...........",
       "a..........b"});
  int codeAtRepaint = -1;
  view.During("DrawBoard", [&] { codeAtRepaint = board[1][7]; });
  Click(1, 6);
  Click(1, 7);
  EXPECT_EQ(codeAtRepaint, 2) << "the b above fell into the bottom row";
  EXPECT_EQ(state.TilesLeft, 2);
  EXPECT_EQ(TilesOnBoard(), 2);
}

// Removing e e leaves only the dead 2 x 2 block: the prompt comes once.
struct DeadBoardCase {
  const char* what;
  bool yes;
  std::size_t repaintsAfterPrompt;
};

const DeadBoardCase kDeadBoardCases[] = {
    {"Yes shuffles three times", true, 3},
    {"No leaves the board", false, 0},
};

TEST_F(FlowTest, ADeadBoardAsksOnceAndOnlyYesShuffles) {
  for (const DeadBoardCase& k : kDeadBoardCases) {
    SCOPED_TRACE(k.what);
    Start(1);
    Lay({"............", "............", "....cd......", "....dc......", "............", "ee..........",
         "............"});
    view.answers = {k.yes};
    core::Board afterRemoval{};
    view.During("AskYesNo", [&] { afterRemoval = board; });

    Click(1, 6);
    Click(2, 6);

    const std::string prompt = "AskYesNo Information 没有可提示的方块，是否洗牌？";
    EXPECT_EQ(view.Count(prompt), 1u);
    const Calls after = view.After(prompt);
    Calls shuffles;
    for (std::size_t i = 0; i < k.repaintsAfterPrompt; ++i) shuffles.insert(shuffles.end(), {"DrawBoard", "TilesShuffled"});
    EXPECT_EQ(after, shuffles);
    EXPECT_EQ(state.TilesLeft, 4);
    EXPECT_EQ(TilesOnBoard(), 4);
    if (!k.yes) {
      EXPECT_EQ(board, afterRemoval);
    }
    EXPECT_EQ(state.ClickCount, 0);
  }
}

}  // namespace

}  // namespace tessolin::flow
