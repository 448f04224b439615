#pragma once

#include <optional>

#include <QRect>
#include <QRegion>
#include <QString>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "flow/outcomes.h"
#include "ui/accessibility.h"
#include "ui/picture_widget.h"

class QKeyEvent;

namespace tessolin::ui {

// What the cursor keys have to tell beyond the cell the cursor is on, which the table's
// focus says: where it is, that it came round an edge, that it found nowhere to go, that
// there is no card to select under it, or that the board is behind the pause.
enum class CursorNews { cnWhere, cnWrapped, cnNoHint, cnNoSameLetter, cnNoCard, cnPaused };

// The board: its picture, drawn as the game's outcomes come, the keyboard cursor framed
// over it, and the cells as assistive technology reads them from what the game shows.
// The arrows move the cursor over the cells; Space or Return acts on its cell as a
// mouse-down at the cell's centre would. W asks where the cursor is, H takes it to the
// hinted card (and again to the other one), N to the next card of the same letter. A
// disabled board takes no clicks and no keys.
class BoardWidget : public PictureWidget, public BoardCells, public flow::OutcomeListener {
  Q_OBJECT

 public:
  BoardWidget(int width, int height, QWidget* parent = nullptr);

  // What the game shows, read for the cells, the marks and the pause from now on.
  void Follow(const flow::OnShow& shown) { shown_ = &shown; }
  // Draws into the picture what the outcome changed, shown at the next paint, and tells
  // assistive technology.
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;
  // Paints what changed at once, without running the event loop.
  void FlushPaint();
  // A picture made for another screen is made again at once, with the marks it showed.
  void MatchScreen() override;
  // A window going away shows no board: a listener asking meanwhile finds no cells.
  void Forget() { shown_ = nullptr; }

  // The keyboard cursor back on column 1, row 1, hidden until the next key.
  void ResetCursor();
  bool CursorShown() const { return cursorShown_; }
  // Where the cursor's frame is painted (logical pixels); none while it is hidden.
  std::optional<QRect> Frame() const { return frame_; }
  // A key for the board, from wherever in the window it arrived; false when it is not
  // the board's or the board takes no keys now.
  bool TakeKey(const QKeyEvent& event);

  // Whether a screen reader says the cell's selected state itself: it does for the focused
  // cell when Space changed it, and only then.
  bool ReaderSaysSelection(core::Cell at) const {
    return spaceActing_ && cursorShown_ && at.X == cursor_.X && at.Y == cursor_.Y;
  }

  // Held while a command of the game runs: a key arriving meanwhile (a removal showing
  // its pair) must not become a second move.
  class KeyHold {
   public:
    explicit KeyHold(BoardWidget& board) : board_(board) { ++board_.held_; }
    ~KeyHold() { --board_.held_; }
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
  static bool IsBoardKey(int key);
  void MoveCursor(int dx, int dy);
  void PutCursor(core::Cell at);
  void GoToHint();
  void GoToSameLetter();
  void ActOnCursor(bool space);
  void ShowCursor(bool shown);
  void UpdateFrame();
  // Repaints the device pixels that drawing within a logical area may touch, and no more.
  void UpdateArea(const QRectF& area);
  void DrawBoard();
  void MarkCell(int x, int y, flow::MarkKind kind);
  void DrawConnectLine(const flow::DrawnLine& line);
  // A disabled board gives up the focus and hides the cursor; enabled again, it takes the
  // focus back in an active window that has no other focus, for the keys and assistive
  // technology.
  void EnableBoard(bool enabled);
  bool Paused() const { return shown_ != nullptr && shown_->pauseShown; }
  const core::BoardGeometry& Geometry() const { return shown_ != nullptr ? shown_->geometry : kNoBoard; }

  static inline const core::BoardGeometry kNoBoard{};
  const flow::OnShow* shown_ = nullptr;
  core::Cell cursor_{1, 1};
  bool cursorShown_ = false;
  std::optional<QRect> frame_;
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
