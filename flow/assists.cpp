#include "core/deal.h"
#include "core/scan.h"
#include "core/shift.h"
#include "core/text.h"
#include "flow/game_flow.h"
#include "flow/removal_scope.h"

namespace tessolin::flow {

namespace {
constexpr int kAutoRemovePauseMs = 200;
constexpr int kAutoRemoveBonus = 1;
constexpr char kNoPairMessage[] = TESSOLIN_TEXT_NOOP("GameFlow", "没有可提示的方块");
}  // namespace

// The commands test nothing first: they act on whatever board the window holds, before any
// game, while paused and after a time-out alike.
void GameFlow::SearchPair(core::SearchAction action) {
  if (action < core::saAutoRemove || action > core::saHint) return;
  if (removing_) return;
  switch (action) {
    case core::saProbe:
      core::Probe(board_, state_);
      break;
    case core::saHint:
      Hint();
      break;
    case core::saAutoRemove:
      AutoRemove();
      break;
  }
}

void GameFlow::ShuffleTiles() {
  if (removing_) return;
  Shuffle();
}

void GameFlow::Shuffle() {
  core::ShuffleTiles(board_, state_, random_);
  DrawBoard();
  Tell(outcome::TilesShuffled{});
}

void GameFlow::ShuffleDeadBoard() {
  for (int i = 0; i < kDeadBoardShuffles; ++i) Shuffle();
}

void GameFlow::Hint() {
  core::Cell a;
  core::Cell b;
  if (!core::FindFirstPair(board_, state_, a, b)) {
    prompts_.ShowMessage(core::Text("GameFlow", kNoPairMessage));
    return;
  }
  // Drawn over the board without a repaint, so the marks stay until the next one.
  MarkCell(a.X, a.Y, mkHint);
  MarkCell(b.X, b.Y, mkHint);
  // A hint asked again on an unchanged board draws its marks off.
  Tell(outcome::PairHinted{a, b, shown_.Marked(a.X, a.Y, mkHint)});
}

// Unlike the player's removal: no points, a fixed step of time, no probe, and the selection
// is left as it was.
void GameFlow::AutoRemove() {
  core::Cell a;
  core::Cell b;
  if (!core::FindFirstPair(board_, state_, a, b)) {
    prompts_.ShowMessage(core::Text("GameFlow", kNoPairMessage));
    ShuffleDeadBoard();
    return;
  }
  RemovalScope scope(removing_);
  const core::TileCode letter = board_[a.X][a.Y];
  MarkCell(a.X, a.Y, mkHint);
  MarkCell(b.X, b.Y, mkHint);
  board_[a.X][a.Y] = 0;
  board_[b.X][b.Y] = 0;
  DrawConnectLine(a.X, a.Y, b.X, b.Y);
  prompts_.FlushPaint();
  prompts_.Sleep(kAutoRemovePauseMs);
  state_.TilesLeft = state_.TilesLeft - 2;
  SetTimeLeft(shown_.timeLeft + kAutoRemoveBonus);
  core::ShiftTiles(board_, state_);
  DrawBoard();
  Tell(outcome::PairRemoved{letter, state_.TilesLeft});
  if (state_.TilesLeft == 0) AdvanceStage();
}

}  // namespace tessolin::flow
