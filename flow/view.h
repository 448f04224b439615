#pragma once

#include <cstdint>
#include <string>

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

// What the game flow needs of the window, and nothing more. Texts are UTF-8.
class GameView {
 public:
  virtual ~GameView() = default;

  // The board picture. Drawing goes into its bitmap; FlushPaint brings the bitmap to the
  // screen at once without handling any other event. Marks and lines go over the board as
  // last drawn, at its geometry.
  virtual void DrawBoard(const core::Board& board, const core::BoardGeometry& geometry) = 0;
  virtual void MarkCell(int x, int y, MarkKind kind) = 0;
  virtual void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) = 0;
  virtual void FlushPaint() = 0;
  virtual void Sleep(int ms) = 0;
  virtual void SetBoardEnabled(bool enabled) = 0;
  virtual void SetPauseShown(bool shown) = 0;

  // What the moves come to, for a player who listens rather than looks: the picture shows
  // the same through marks and redraws. A selection is the game's, whatever the picture
  // shows: a redraw wipes its mark, but the next card clicked is still its second.
  virtual void CardSelected(int x, int y) = 0;
  virtual void SelectionEnded(SelectionEnd how) = 0;
  // A pair gone, the player's or the automatic one, told once the board is redrawn
  // without it: its letter and the cards left.
  virtual void PairRemoved(core::TileCode letter, int tilesLeft) = 0;
  // The hint's two cards, once their marks are drawn (or drawn off again).
  virtual void PairHinted(int ax, int ay, int bx, int by) = 0;
  // The tiles rearranged by a shuffle, once they are redrawn.
  virtual void TilesShuffled() = 0;
  // The time is up, with the final score, just before its box; `recordCounts` is false for
  // a game at a slower pace, which takes no record.
  virtual void TimeUp(int score, bool recordCounts) = 0;

  // Labels and the time bar.
  virtual void SetStageCaption(const std::string& text) = 0;
  virtual void SetScoreText(const std::string& text) = 0;
  virtual void ShowTimeAndScore() = 0;
  virtual void SetGaugeProgress(int progress) = 0;
  virtual void SetGaugeColor(GaugeColor color) = 0;

  // Timer1. Starting a running timer changes nothing: the next tick keeps its time.
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;

  // Modal boxes. Ticks may arrive while one is open.
  virtual void ShowMessage(const std::string& text) = 0;
  // Information box with Yes and No; true only for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // Input box; the empty text for Cancel or a closed box.
  virtual std::string InputName(const std::string& caption, const std::string& prompt) = 0;

  // The hall of fame, shown without being modal.
  virtual void ShowScoreForm() = 0;
  // An open hall of fame shows the records table again; a hidden one stays hidden.
  virtual void RefillScoreForm() = 0;
};

}  // namespace tessolin::flow
