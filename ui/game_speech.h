#pragma once

#include <QString>

#include "core/state.h"
#include "flow/outcomes.h"

namespace tessolin::ui {

class Announcer;
class BoardWidget;
enum class CursorNews;

// What the game says to a player who listens: each change a sighted player sees on the
// board, in the stage, the time and the pause, in the words a screen reader speaks. The
// phrases go to the announcer, which says them together when the command ends.
class GameSpeech : public flow::OutcomeListener {
 public:
  // What is on show comes from the game; the board gives its keyboard cursor.
  GameSpeech(Announcer& announcer, const flow::OnShow& shown, const BoardWidget& board)
      : announcer_(announcer), shown_(shown), board_(board) {}

  // "d 已选中": the card by its letter, unless the screen reader says the state itself, as
  // it does for the cell under the cursor that Space acted on. A removal says more in its
  // own words and a new game says its stage. Hint cells are given column first, counted
  // as the cursor goes from the top left card, in the order a screen reader's own
  // where-am-I gives them. Shuffles are said once however many a command makes, with the
  // selected card's letter now. The bar is told once as it turns, not at every tick that
  // keeps its color.
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;
  // A slower pace is told as a game starts.
  void Pace(int factor);
  // What the cursor keys found: its place and card for W, a cue when it came round an
  // edge (with the card, which the cue cuts short), or that it found nowhere to go.
  void Cursor(CursorNews news);
  // The keys a player who listens has, for K.
  void Keys();
  // The last sentence said again, for R.
  void Repeat();
  // All of it at once, when asked for: the stage, the score, the time and the cards left,
  // the pace, the pause, the warning the bar reached and the cursor's place.
  void Status();

 private:
  void Say(const QString& phrase);
  QString Card(core::Cell at) const;

  Announcer& announcer_;
  const flow::OnShow& shown_;
  const BoardWidget& board_;
  // The bar's color as last told.
  flow::GaugeColor barColor_ = flow::GaugeColor::Green;
  int pace_ = 1;
};

// "3列2行": a cell's place, column first, counted from 1.
QString CellPlace(core::Cell at);

}  // namespace tessolin::ui
