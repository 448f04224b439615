#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QRect>
#include <QRegion>
#include <QString>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "flow/view.h"
#include "ui/accessibility.h"
#include "ui/picture_widget.h"

class QKeyEvent;

namespace tessolin::ui {

// What the cursor keys have to tell beyond the cell the cursor is on, which the table's
// focus says: where it is, that it came round an edge, or that it found nowhere to go.
enum class CursorNews { cnWhere, cnWrapped, cnNoHint, cnNoSameLetter };

// The board: its picture with the board, the marks and the path drawn into it, what the
// picture shows, the keyboard cursor framed over it, and the cells as assistive technology
// reads them. The window draws on it for the game and hears of the player's moves.
// The arrows move the cursor over the cells; Space or Return acts on its cell as a
// mouse-down at the cell's centre would. W asks where the cursor is, H takes it to the
// hinted card (and again to the other one), N to the next card of the same letter. A disabled board takes no clicks and no keys.
class BoardWidget : public PictureWidget, public BoardCells {
  Q_OBJECT

 public:
  BoardWidget(int width, int height, QWidget* parent = nullptr);

  // Drawing into the picture, each shown at the next paint. Marks and the path go over
  // the board as last drawn, at its geometry.
  void DrawBoard(const core::Board& board, const core::BoardGeometry& geometry);
  void MarkCell(int x, int y, flow::MarkKind kind);
  void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path);
  // Paints what changed at once, without running the event loop.
  void FlushPaint();
  // A picture made for another screen is made again at once, with the marks it showed.
  void MatchScreen() override;

  // A disabled board gives up the focus and hides the cursor; enabled again, it takes the
  // focus back in an active window that has no other focus, for the keys and assistive
  // technology.
  void EnableBoard(bool enabled);
  // Under the pause picture: no cursor frame, no keys, and the board says it is paused.
  void SetPauseShown(bool shown);
  // A window going away shows no board: a listener asking meanwhile finds no cells.
  void Forget();

  // The card the game holds selected, for assistive technology; the picture's mark is the
  // flow's to draw.
  void SelectCard(core::Cell at);
  void DropSelection();
  std::optional<core::Cell> SelectedCard() const { return selected_; }
  // Whether a screen reader says the cell's selected state itself: it does for the focused
  // cell when Space changed it, and only then.
  bool ReaderSaysSelection(core::Cell at) const {
    return spaceActing_ && cursorShown_ && at.X == cursor_.X && at.Y == cursor_.Y;
  }
  // Whether the cell shows the hint's mark now.
  bool CellHinted(int col, int row) const;
  // The cards on the board as last drawn.
  int CardsShown() const;

  // The keyboard cursor back on column 1, row 1, hidden until the next key.
  void ResetCursor();
  bool CursorShown() const { return cursorShown_; }
  // Where the cursor's frame is painted (logical pixels); none while it is hidden.
  std::optional<QRect> Frame() const { return frame_; }
  // A key for the board, from wherever in the window it arrived; false when it is not
  // the board's or the board takes no keys now.
  bool TakeKey(const QKeyEvent& event);

  // Tells assistive technology of each cell whose name or hint mark differs from what it
  // was told last: once a cell, however many redraws and marks changed it. Done at once
  // outside a command, and when the command ends or a box comes up inside one: a cell told
  // of at every redraw floods a screen reader, which then drops what the game says.
  void TellCellChanges();

  // Held while a command of the game runs: a key arriving meanwhile (a removal showing
  // its pair) must not become a second move. The cells' changes are told as it ends.
  class KeyHold {
   public:
    explicit KeyHold(BoardWidget& board) : board_(board) { ++board_.held_; }
    ~KeyHold() {
      if (--board_.held_ == 0) board_.TellCellChanges();
    }
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;

   private:
    BoardWidget& board_;
  };

  // BoardCells
  int ColumnCount() const override;
  int RowCount() const override;
  QString CellName(int col, int row) const override;
  bool CellSelected(int col, int row) const override;
  QString CellDescription(int col, int row) const override;
  QRect CellArea(int col, int row) const override;
  core::Cell CursorCell() const override { return cursor_; }
  QString BoardDescription() const override;

 signals:
  // Every mouse-down, whatever the button, in picture pixels.
  void MouseDown(int x, int y);
  // Space or Return on the shown cursor: the centre of its cell.
  void CursorActed(int x, int y);
  void CursorTold(tessolin::ui::CursorNews news);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool TakesKeys() const;
  void MoveCursor(int dx, int dy);
  void PutCursor(core::Cell at);
  void GoToHint();
  void GoToSameLetter();
  void ActOnCursor(bool space);
  void ShowCursor(bool shown);
  void UpdateFrame();
  // Repaints the device pixels that drawing within a logical area may touch, and no more.
  void UpdateArea(const QRectF& area);

  // The board as the picture last showed it, at its geometry, for the marks and lines over
  // it, for a redraw at another pixel ratio and for assistive technology.
  core::Board shown_{};
  core::BoardGeometry drawn_;
  // Cells whose picture shows a mark now: each mark drawn twice is gone again.
  core::CellGrid<std::uint8_t> marks_{};
  // The hinted cards in the order their marks were drawn: the hint's first card first.
  std::vector<core::Cell> hinted_;
  // The cells as assistive technology was last told of them.
  core::Board told_{};
  core::CellGrid<std::uint8_t> toldMarks_{};
  core::BoardGeometry toldGeometry_;
  std::optional<core::Cell> selected_;
  core::Cell cursor_{1, 1};
  bool cursorShown_ = false;
  std::optional<QRect> frame_;
  bool paused_ = false;
  bool spaceActing_ = false;  // while the act of a Space on the cursor runs
  int held_ = 0;
  // Asked to be repainted and not painted yet.
  QRegion pending_;
};

// A card's name for assistive technology: its letter, or "空" for no card.
QString CardName(core::TileCode code);

// The keyboard cursor's colors: seen on a white card, on the black board and on a marked,
// inverted card alike.
inline constexpr QRgb kFrameOuter = 0xFFFF0000;
inline constexpr QRgb kFrameInner = 0xFF00FFFF;

}  // namespace tessolin::ui
