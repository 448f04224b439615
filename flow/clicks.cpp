#include <string>

#include "core/connect.h"
#include "core/geometry.h"
#include "core/scan.h"
#include "core/shift.h"
#include "core/text.h"
#include "flow/game_flow.h"
#include "flow/removal_scope.h"

namespace tessolin::flow {

// No button argument: every mouse button selects alike, with or without modifiers.
void GameFlow::ImageMouseDown(int x, int y) {
  if (removing_) return;
  // Strict on both sides: the first pixel column and row of the board take no click.
  const core::GameState& s = state_;
  if (!(x > s.OriginX && x < s.OriginX + s.Cols * s.CellWidth && y > s.OriginY &&
        y < s.OriginY + s.Rows * s.CellHeight)) {
    return;
  }
  int c = x;
  int r = y;
  core::ScreenToCell(core::GeometryOf(state_), c, r);
  const bool tile = board_[c][r] != 0;

  if (tile) state_.ClickCount = state_.ClickCount + 1;
  if (state_.ClickCount == 1 && tile) {
    MarkCell(c, r, mkSelection);
    state_.FirstCell = {c, r};
    shown_.selected = core::Cell{c, r};
    Tell(outcome::CardSelected{{c, r}});
  }
  if (state_.ClickCount == 2 && tile) {
    const core::Cell first = state_.FirstCell;
    // The cell just clicked goes first: that order picks the path drawn.
    if (core::CanConnect(board_, state_, c, r, first.X, first.Y)) {
      EndSelection(SelectionEnd::seRemoved);
      RemovePair(c, r);
    } else {
      // Marking again inverts the cell back; the tile just clicked stays unselected.
      MarkCell(first.X, first.Y, mkSelection);
      const bool same = first.X == c && first.Y == r;
      EndSelection(same ? SelectionEnd::seTakenBack : SelectionEnd::seRefused);
    }
  }
  if (state_.ClickCount == 2) state_.ClickCount = 0;
}

void GameFlow::RemovePair(int c, int r) {
  RemovalScope scope(removing_);
  const core::Cell f = state_.FirstCell;
  const core::TileCode letter = board_[c][r];
  MarkCell(c, r, mkSelection);
  DrawConnectLine(c, r, f.X, f.Y);
  board_[c][r] = 0;
  board_[f.X][f.Y] = 0;
  prompts_.FlushPaint();
  prompts_.Sleep(state_.PauseMs);
  SetTimeLeft(shown_.timeLeft + state_.TimeBonus);
  state_.Score = state_.Score + state_.PairPoints;
  shown_.scoreText = std::to_string(state_.Score);
  Tell(outcome::ScoreSet{});
  core::ShiftTiles(board_, state_);
  DrawBoard();
  state_.TilesLeft = state_.TilesLeft - 2;
  // Told before the dead-board prompt or the stage message can come up.
  Tell(outcome::PairRemoved{letter, state_.TilesLeft});
  core::Probe(board_, state_);
  if (!state_.HasMove && state_.TilesLeft != 0) {
    // Asked once: a board the shuffles leave dead again is the player's lot.
    if (prompts_.AskYesNo(core::Text("GameFlow", "Information"),
                          core::Text("GameFlow", "没有可提示的方块，是否洗牌？"))) {
      ShuffleDeadBoard();
    }
  }
  if (state_.TilesLeft == 0) AdvanceStage();
}

}  // namespace tessolin::flow
