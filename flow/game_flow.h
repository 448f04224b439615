#pragma once

#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "flow/view.h"
#include "records/records.h"

// The game as the player lives it. Owns nothing: the board, the state, the records and the
// random source are the process's single instances (or a test's own).
class GameFlow {
 public:
  GameFlow(Board& board, GameState& state, RecordTable& records, GameView& view, RandomSource& random);

  void StartGame(int difficulty);
  void AdvanceStage();
  void ImageMouseDown(int x, int y);
  void SearchPair(int action);
  void ShuffleTiles();  // one shuffle and its repaint
  void Timer1Timer();
  void N16Click(bool checked);  // called after the pause item toggled its check mark

 private:
  void WriteStageCaption();
  void RemovePair(int c, int r);
  void Hint();
  void AutoRemove();
  void Shuffle();
  void TimeOut();

  Board& board_;
  GameState& state_;
  RecordTable& records_;
  GameView& view_;
  RandomSource& random_;

  // True while a removal sequence runs, the player's or the automatic one, up to the end of
  // its dead-board prompt and stage message. The view may hand us events from inside it (a
  // repaint that lets messages through, a modal box): clicks, game starts, assist commands
  // and shuffles arriving then are dropped, since they would change the board or the
  // selection under the running sequence. Ticks and the pause command go on.
  bool removing_ = false;
};
