#pragma once

#include <optional>

#include <QLabel>
#include <QString>

#include "core/board.h"
#include "core/state.h"
#include "flow/view.h"

namespace tessolin::ui {

class Announcer;
class BoardWidget;
enum class CursorNews;
class Gauge;

// What the game says to a player who listens: each change a sighted player sees on the
// board, in the stage, the time and the pause, in the words a screen reader speaks. The
// phrases go to the announcer, which says them together when the command ends.
class GameSpeech {
 public:
  GameSpeech(Announcer& announcer, const BoardWidget& board, const QLabel& stage, const QLabel& score,
             const Gauge& bar)
      : announcer_(announcer), board_(board), stage_(stage), score_(score), bar_(bar) {}

  // "d 已选中": the card by its letter, unless the screen reader says the state itself, as
  // it does for the cell under the cursor that Space acted on.
  void CardSelected(core::Cell at);
  // A removal says more in its own words and a new game says its stage.
  void SelectionEnded(std::optional<core::Cell> was, flow::SelectionEnd how);
  void PairRemoved(core::TileCode letter);
  // Columns and rows counted as the cursor goes, from the top left card, in the order a
  // screen reader's own where-am-I gives them.
  void PairHinted(int ax, int ay, int bx, int by);
  // Said once however many shuffles a command makes, with the selected card's letter now.
  void TilesShuffled();
  // A slower pace is told as a game starts.
  void Pace(int factor);
  void TimeUp(int score, bool recordCounts);
  void PauseShown(bool shown);
  void StageCaption(const QString& caption);
  // Told once as the bar turns, not at every tick that keeps its color.
  void BarColor(flow::GaugeColor color);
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

  Announcer& announcer_;
  const BoardWidget& board_;
  const QLabel& stage_;
  const QLabel& score_;
  const Gauge& bar_;
  flow::GaugeColor barColor_ = flow::GaugeColor::Green;
  int pace_ = 1;
  bool paused_ = false;
};

// "3列2行": a cell's place, column first, counted from 1.
QString CellPlace(core::Cell at);

}  // namespace tessolin::ui
