#include "ui/cell_news.h"

#include <variant>

#include "ui/accessibility.h"

namespace tessolin::ui {

void CellNews::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  shown_ = &shown;
  const bool changed = std::holds_alternative<flow::outcome::BoardDrawn>(outcome) ||
                       (std::holds_alternative<flow::outcome::CellMarked>(outcome) &&
                        std::get<flow::outcome::CellMarked>(outcome).kind == flow::mkHint);
  if (changed && held_ == 0) Tell();
}

void CellNews::Tell() {
  if (shown_ == nullptr) return;
  // A board of another size is a new table, whose cells a listener reads afresh.
  if (toldGeometry_.Cols == shown_->geometry.Cols && toldGeometry_.Rows == shown_->geometry.Rows) {
    for (int row = 1; row <= cells_.RowCount(); ++row) {
      for (int col = 1; col <= cells_.ColumnCount(); ++col) {
        if (told_[col][row] != shown_->board[col][row]) NotifyCellNameChanged(&board_, cells_, col, row);
        if ((toldMarks_[col][row] ^ shown_->marks[col][row]) & flow::mkHint)
          NotifyCellDescriptionChanged(&board_, cells_, col, row);
      }
    }
  }
  told_ = shown_->board;
  toldMarks_ = shown_->marks;
  toldGeometry_ = shown_->geometry;
}

}  // namespace tessolin::ui
