#include "flow/game_flow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/deal.h"
#include "core/geometry.h"
#include "core/preset.h"
#include "core/shift.h"
#include "core/text.h"

namespace tessolin::flow {

GameFlow::GameFlow(core::Board& board, core::GameState& state, RecordStore& records, Prompts& prompts,
                   core::RandomSource& random)
    : board_(board), state_(state), records_(records), prompts_(prompts), random_(random) {}

void GameFlow::Tell(const Outcome& outcome) {
  for (OutcomeListener* listener : listeners_) listener->Heard(outcome, shown_);
}

void GameFlow::DrawBoard() {
  shown_.board = board_;
  shown_.geometry = core::GeometryOf(state_);
  shown_.marks = {};
  shown_.hinted.clear();
  shown_.line.reset();
  Tell(outcome::BoardDrawn{});
}

// Marks and lines go over the board as last drawn, at its geometry.
void GameFlow::MarkCell(int x, int y, MarkKind kind) {
  if (x >= 0 && y >= 0 && x < core::kGridCols && y < core::kGridRows) {
    shown_.marks[x][y] = static_cast<std::uint8_t>(shown_.marks[x][y] ^ kind);
    if (kind == mkHint) {
      std::erase(shown_.hinted, core::Cell{x, y});
      if (shown_.Marked(x, y, mkHint)) shown_.hinted.push_back(core::Cell{x, y});
    }
  }
  Tell(outcome::CellMarked{{x, y}, kind});
}

void GameFlow::DrawConnectLine(int x1, int y1, int x2, int y2) {
  shown_.line = DrawnLine{{x1, y1}, {x2, y2}, state_.Path};
  Tell(outcome::LineDrawn{});
}

void GameFlow::EndSelection(SelectionEnd how) {
  const core::Cell was = shown_.selected.value_or(state_.FirstCell);
  shown_.selected.reset();
  Tell(outcome::SelectionEnded{was, how});
}

void GameFlow::SetTimer(bool running) {
  shown_.timerRunning = running;
  Tell(outcome::TimerSet{});
}

void GameFlow::SetTimeLeft(int steps) {
  shown_.timeLeft = std::clamp(steps, 0, kFullBar);
  Tell(outcome::TimeLeftSet{});
}

void GameFlow::WriteStageCaption() {
  std::string mode;
  core::StageModeName(state_, mode);
  shown_.stageCaption =
      core::FillText(core::Text("GameFlow", "第%1关：%2"), {std::to_string(state_.Stage), mode});
  Tell(outcome::StageCaptionSet{});
}

void GameFlow::StartGame(int difficulty) {
  if (removing_) return;
  // Only the three difficulty commands start a game; any other value has no preset to apply.
  if (!core::IsDifficulty(difficulty)) return;
  const bool selected = state_.ClickCount == 1;
  core::ApplyPreset(state_, difficulty);
  WriteStageCaption();
  state_.ClickCount = 0;
  if (selected) EndSelection(SelectionEnd::seNewGame);
  shown_.boardEnabled = true;
  Tell(outcome::BoardEnabledSet{});
  // A timer that already runs keeps its period: the first tick may come early.
  SetTimer(true);
  shown_.timeAndScoreShown = true;
  Tell(outcome::TimeAndScoreShown{});
  // The score label keeps the last game's number until the first pair, and the bar keeps
  // its color until the next tick.
  SetTimeLeft(kFullBar);
  core::DealTiles(board_, state_, random_);
  DrawBoard();
}

void GameFlow::AdvanceStage() {
  SetTimeLeft(kFullBar);
  if (state_.Stage == core::kLastStage) {
    state_.Stage = 1;
    prompts_.ShowMessage(core::Text("GameFlow", "你太厉害了！"));
  } else {
    state_.Stage = state_.Stage + 1;
    prompts_.ShowMessage(core::Text("GameFlow", "恭喜你，过关了！"));
  }
  // The box lets ticks through, so the time may have run out by now; the new board is dealt
  // all the same.
  state_.TilesLeft = state_.Cols * state_.Rows;
  WriteStageCaption();
  core::DealTiles(board_, state_, random_);
  DrawBoard();
}

}  // namespace tessolin::flow
