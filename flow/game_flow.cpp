#include "flow/game_flow.h"

#include <algorithm>
#include <string>

#include "core/deal.h"
#include "core/geometry.h"
#include "core/preset.h"
#include "core/shift.h"
#include "core/text.h"

namespace tessolin::flow {

GameFlow::GameFlow(core::Board& board, core::GameState& state, RecordStore& records, GameView& view,
                   core::RandomSource& random)
    : board_(board), state_(state), records_(records), view_(view), random_(random) {}

void GameFlow::ShowBoard() { view_.DrawBoard(board_, core::GeometryOf(state_)); }

void GameFlow::SetTimeLeft(int steps) {
  timeLeft_ = std::clamp(steps, 0, kFullBar);
  view_.SetGaugeProgress(timeLeft_);
}

void GameFlow::WriteStageCaption() {
  std::string mode;
  core::StageModeName(state_, mode);
  view_.SetStageCaption(
      core::FillText(core::Text("GameFlow", "第%1关：%2"), {std::to_string(state_.Stage), mode}));
}

void GameFlow::StartGame(int difficulty) {
  if (removing_) return;
  // Only the three difficulty commands start a game; any other value has no preset to apply.
  if (!core::IsDifficulty(difficulty)) return;
  const bool selected = state_.ClickCount == 1;
  core::ApplyPreset(state_, difficulty);
  WriteStageCaption();
  state_.ClickCount = 0;
  if (selected) view_.SelectionEnded(SelectionEnd::seNewGame);
  view_.SetBoardEnabled(true);
  // A timer that already runs keeps its period: the first tick may come early.
  view_.StartTimer();
  view_.ShowTimeAndScore();
  // The score label keeps the last game's number until the first pair, and the bar keeps
  // its color until the next tick.
  SetTimeLeft(kFullBar);
  core::DealTiles(board_, state_, random_);
  ShowBoard();
}

void GameFlow::AdvanceStage() {
  SetTimeLeft(kFullBar);
  if (state_.Stage == core::kLastStage) {
    state_.Stage = 1;
    view_.ShowMessage(core::Text("GameFlow", "你太厉害了！"));
  } else {
    state_.Stage = state_.Stage + 1;
    view_.ShowMessage(core::Text("GameFlow", "恭喜你，过关了！"));
  }
  // The box lets ticks through, so the time may have run out by now; the new board is dealt
  // all the same.
  state_.TilesLeft = state_.Cols * state_.Rows;
  WriteStageCaption();
  core::DealTiles(board_, state_, random_);
  ShowBoard();
}

}  // namespace tessolin::flow
