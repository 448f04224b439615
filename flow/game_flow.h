#pragma once

#include "core/board.h"
#include "core/random.h"
#include "core/scan.h"
#include "core/state.h"
#include "flow/record_store.h"
#include "flow/view.h"

namespace tessolin::flow {

// The game as the player lives it. Owns nothing but the time left: the board, the state,
// the records and the random source are the process's single instances (or a test's own).
class GameFlow {
 public:
  GameFlow(core::Board& board, core::GameState& state, RecordStore& records, GameView& view,
           core::RandomSource& random);

  void StartGame(int difficulty);
  void ImageMouseDown(int x, int y);
  void SearchPair(core::SearchAction action);
  void ShuffleTiles();  // one shuffle and its repaint
  void Timer1Timer();
  void N16Click(bool checked);  // called after the pause item toggled its check mark
  // The time bar runs `factor` times slower than usual (the view's timer ticks so much
  // less often); a game at a slower pace takes no record, so the hall of fame stays fair.
  void SetPace(int factor) { pace_ = factor; }
  int Pace() const { return pace_; }

  // What the time bar shows, in steps of one tick.
  static constexpr int kFullBar = 100;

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
  void ShowBoard();
  // Brought into 0..kFullBar, as the bar itself would, then shown.
  void SetTimeLeft(int steps);

  core::Board& board_;
  core::GameState& state_;
  RecordStore& records_;
  GameView& view_;
  core::RandomSource& random_;

  // A board without a move gets this many shuffles; they may leave it dead again.
  static constexpr int kDeadBoardShuffles = 3;

  // A fresh window's hidden bar is full: the pause command can run it down before any game.
  int timeLeft_ = kFullBar;

  // True while a removal sequence runs, the player's or the automatic one, up to the end of
  // its dead-board prompt and stage message. The modal boxes the view opens inside it run
  // the event loop: clicks, game starts, assist commands and shuffles arriving then are
  // dropped, since they would change the board or the selection under the running
  // sequence. Ticks and the pause command go on.
  bool removing_ = false;

  int pace_ = 1;
};

}  // namespace tessolin::flow
