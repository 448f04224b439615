#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"

namespace tessolin::flow {

enum class GaugeColor { Green, Yellow, Red };

enum MarkKind : std::int32_t {
  mkSelection = 1,
  mkHint = 2,
};

// How a selection ends: with the pair removed, refused by a second card that does not
// join it, taken back by clicking the selected card again, or dropped by a new game.
enum class SelectionEnd { seRemoved, seRefused, seTakenBack, seNewGame };

// What the time bar shows, in steps of one tick.
inline constexpr int kFullBar = 100;

// The path drawn over the board, from the pair's first cell to its second.
struct DrawnLine {
  core::Cell from;
  core::Cell to;
  core::ConnectPath path;
};

// What the game shows now, kept by the flow as it tells each outcome, so that every
// listener draws and speaks from the same. Texts are UTF-8.
struct OnShow {
  // The board as last drawn, at its geometry, and what was drawn over it since.
  core::Board board{};
  core::BoardGeometry geometry;
  // The marks each cell's picture shows: a mark drawn twice is gone again.
  core::CellGrid<std::uint8_t> marks{};
  // The cards that carry the hint's mark, in the order it was drawn: the hint's first first.
  std::vector<core::Cell> hinted;
  std::optional<DrawnLine> line;
  // The game's selection, whatever the picture shows: a redraw wipes its mark, but the next
  // card clicked is still its second.
  std::optional<core::Cell> selected;

  std::string stageCaption;
  std::string scoreText = "0";
  bool timeAndScoreShown = false;
  // A fresh window's hidden bar is full: the pause command can run it down before any game.
  int timeLeft = kFullBar;
  GaugeColor barColor = GaugeColor::Green;
  bool timerRunning = false;
  bool boardEnabled = true;
  bool pauseShown = false;

  bool Marked(int x, int y, MarkKind kind) const {
    return x >= 0 && y >= 0 && x < core::kGridCols && y < core::kGridRows && (marks[x][y] & kind) != 0;
  }
  // The cards on the board as last drawn.
  int CardsShown() const {
    int cards = 0;
    for (int x = 1; x <= geometry.Cols; ++x)
      for (int y = 1; y <= geometry.Rows; ++y)
        if (board[x][y] != 0) ++cards;
    return cards;
  }
};

// What happened, one outcome at a time in the order the game lives it. Each is told once
// OnShow holds it; those without fields say only which part of OnShow changed.
namespace outcome {
struct BoardDrawn {};  // the whole board drawn again, its marks and its path gone
struct CellMarked {
  core::Cell at;
  MarkKind kind;
};
struct LineDrawn {};
struct CardSelected {
  core::Cell at;
};
struct SelectionEnded {
  core::Cell was;
  SelectionEnd how;
};
// A pair gone, the player's or the automatic one, told once the board is redrawn without
// it: its letter and the cards left.
struct PairRemoved {
  core::TileCode letter;
  int tilesLeft;
};
// The hint's two cards, once their marks are drawn, or drawn off again.
struct PairHinted {
  core::Cell a;
  core::Cell b;
  bool shown;
};
// The tiles rearranged by a shuffle, once they are redrawn.
struct TilesShuffled {};
// The time is up, with the final score, just before its box; `recordCounts` is false for a
// game at a slower pace, which takes no record.
struct TimeUp {
  int score;
  bool recordCounts;
};
struct StageCaptionSet {};
struct ScoreSet {};
struct TimeAndScoreShown {};
struct TimeLeftSet {};
struct BarColored {};
// Timer1 started or stopped. Starting a running timer changes nothing: the next tick
// keeps its time.
struct TimerSet {};
struct BoardEnabledSet {};
struct PauseSet {};
// The hall of fame, shown without being modal.
struct ScoreFormAsked {};
// An open hall of fame shows the records again; a hidden one stays hidden.
struct RecordsChanged {};
}  // namespace outcome

using Outcome =
    std::variant<outcome::BoardDrawn, outcome::CellMarked, outcome::LineDrawn, outcome::CardSelected,
                 outcome::SelectionEnded, outcome::PairRemoved, outcome::PairHinted, outcome::TilesShuffled,
                 outcome::TimeUp, outcome::StageCaptionSet, outcome::ScoreSet, outcome::TimeAndScoreShown,
                 outcome::TimeLeftSet, outcome::BarColored, outcome::TimerSet, outcome::BoardEnabledSet,
                 outcome::PauseSet, outcome::ScoreFormAsked, outcome::RecordsChanged>;

// Hears every outcome of the game, with what is on show once it happened: the board's
// picture, the labels, the time bar, the timer, the speech and the hall of fame alike.
class OutcomeListener {
 public:
  virtual ~OutcomeListener() = default;
  virtual void Heard(const Outcome& outcome, const OnShow& shown) = 0;
};

// Several lambdas as one visitor of an Outcome; one taking `auto` covers the rest.
template <class... Ls>
struct Overloaded : Ls... {
  using Ls::operator()...;
};
template <class... Ls>
Overloaded(Ls...) -> Overloaded<Ls...>;

}  // namespace tessolin::flow
