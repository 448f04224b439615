#pragma once

#include <vector>
#include "core/board.h"
#include "core/random.h"
#include "core/scan.h"
#include "core/state.h"

#include "flow/outcomes.h"
#include "flow/prompts.h"
#include "flow/record_store.h"

namespace tessolin::flow {

// The game as the player lives it. Owns nothing but what is on show: the board, the state,
// the records and the random source are the process's single instances (or a test's own).
// What happens goes out as one stream of outcomes to every listener, in the order they
// were added; what blocks or asks the player goes to the prompts.
class GameFlow {
 public:
  GameFlow(core::Board& board, core::GameState& state, RecordStore& records, Prompts& prompts,
           core::RandomSource& random);

  void Listen(OutcomeListener& listener) { listeners_.push_back(&listener); }
  const OnShow& Shown() const { return shown_; }

  void StartGame(int difficulty);
  void ImageMouseDown(int x, int y);
  void SearchPair(core::SearchAction action);
  void ShuffleTiles();  // one shuffle and its repaint
  void Timer1Timer();
  void N16Click(bool checked);  // called after the pause item toggled its check mark
  // The time bar runs `factor` times slower than usual (the window's timer ticks so much
  // less often); a game at a slower pace takes no record, so the hall of fame stays fair.
  void SetPace(int factor) { pace_ = factor; }
  int Pace() const { return pace_; }
  // Repaints the whole board from the grid, its marks and path gone.
  void DrawBoard();

  static constexpr int kFullBar = flow::kFullBar;

 private:
  friend struct GameFlowTestPeer;  // tests set the time left without ticking down to it

  void AdvanceStage();
  void WriteStageCaption();
  void RemovePair(int c, int r);
  void Hint();
  void AutoRemove();
  void Shuffle();
  void ShuffleDeadBoard();
  void TimeOut();
  // Brought into 0..kFullBar, as the bar itself would, then shown.
  void SetTimeLeft(int steps);
  void MarkCell(int x, int y, MarkKind kind);
  void DrawConnectLine(int x1, int y1, int x2, int y2);
  void EndSelection(SelectionEnd how);
  void SetTimer(bool running);
  // Tells every listener, once shown_ holds what happened.
  void Tell(const Outcome& outcome);

  core::Board& board_;
  core::GameState& state_;
  RecordStore& records_;
  Prompts& prompts_;
  core::RandomSource& random_;
  std::vector<OutcomeListener*> listeners_;
  OnShow shown_;

  // A board without a move gets this many shuffles; they may leave it dead again.
  static constexpr int kDeadBoardShuffles = 3;

  // True while a removal sequence runs, the player's or the automatic one, up to the end of
  // its dead-board prompt and stage message. The modal boxes the view opens inside it run
  // the event loop: clicks, game starts, assist commands and shuffles arriving then are
  // dropped, since they would change the board or the selection under the running
  // sequence. Ticks and the pause command go on.
  bool removing_ = false;

  int pace_ = 1;
};

}  // namespace tessolin::flow
