#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/geometry.h"
#include "flow/outcomes.h"

class QWidget;

namespace tessolin::ui {

class BoardCells;

// Tells assistive technology of each cell whose name or hint mark differs from what it was
// told last: once a cell, however many redraws and marks changed it. Done at once outside a
// command, and when the command ends or a box comes up inside one: a cell told of at every
// redraw floods a screen reader, which then drops what the game says.
class CellNews : public flow::OutcomeListener {
 public:
  CellNews(QWidget& board, const BoardCells& cells) : board_(board), cells_(cells) {}

  // Heard after the board has drawn the outcome, and before anything is said of it.
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;
  void Tell();

  // Held while a command of the game runs; what changed is told as it ends.
  class Hold {
   public:
    explicit Hold(CellNews& news) : news_(news) { ++news_.held_; }
    ~Hold() {
      if (--news_.held_ == 0) news_.Tell();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    CellNews& news_;
  };

 private:
  QWidget& board_;
  const BoardCells& cells_;
  const flow::OnShow* shown_ = nullptr;
  core::Board told_{};
  core::CellGrid<std::uint8_t> toldMarks_{};
  core::BoardGeometry toldGeometry_;
  int held_ = 0;
};

}  // namespace tessolin::ui
