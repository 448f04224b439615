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
class Gauge;

// What the game says to a player who listens: each change a sighted player sees on the
// board, in the stage, the time and the pause, in the words a screen reader speaks. The
// phrases go to the announcer, which says them together when the command ends.
class GameSpeech {
 public:
  GameSpeech(Announcer& announcer, const BoardWidget& board, const QLabel& stage, const QLabel& score,
             const Gauge& bar)
      : announcer_(announcer), board_(board), stage_(stage), score_(score), bar_(bar) {}

  // "d 已选中": the card by its letter.
  void CardSelected(core::Cell at);
  // A removal says more in its own words and a new game says its stage.
  void SelectionEnded(std::optional<core::Cell> was, flow::SelectionEnd how);
  void PairRemoved(core::TileCode letter, int tilesLeft);
  // Rows and columns counted as the cursor goes, from the top left card.
  void PairHinted(int ax, int ay, int bx, int by);
  void PauseShown(bool shown);
  void StageCaption(const QString& caption);
  // Told once as the bar turns, not at every tick that keeps its color.
  void BarColor(flow::GaugeColor color);
  // All of it at once, when asked for: the stage, the score, the time and the cards left.
  void Status();

 private:
  void Say(const QString& phrase);

  Announcer& announcer_;
  const BoardWidget& board_;
  const QLabel& stage_;
  const QLabel& score_;
  const Gauge& bar_;
  flow::GaugeColor barColor_ = flow::GaugeColor::Green;
};

}  // namespace tessolin::ui
