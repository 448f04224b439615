#include "ui/board_widget.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/board_drawing.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

namespace {

// One step along a row or column of `count` cells, from the last back to the first and
// the other way round.
int Wrapped(int at, int step, int count) { return (at - 1 + step + count) % count + 1; }

}  // namespace

BoardWidget::BoardWidget(int width, int height, QWidget* parent) : PictureWidget(width, height, parent) {
  // Takes the focus so that assistive technology follows the keyboard cursor on it.
  setFocusPolicy(Qt::StrongFocus);
}

QString CardName(core::TileCode code) {
  if (code < 1 || code > core::kLetterCount) return QCoreApplication::translate("BoardWidget", "空");
  return QString(QChar(static_cast<char16_t>(u'a' + code - 1)));
}

void BoardWidget::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  shown_ = &shown;
  std::visit(flow::Overloaded{
                 [this](const flow::outcome::BoardDrawn&) { DrawBoard(); },
                 [this](const flow::outcome::CellMarked& m) { MarkCell(m.at.X, m.at.Y, m.kind); },
                 [this, &shown](const flow::outcome::LineDrawn&) { DrawConnectLine(*shown.line); },
                 [this](const flow::outcome::CardSelected& c) {
                   NotifyCellSelectionChanged(this, *this, c.at.X, c.at.Y);
                 },
                 [this](const flow::outcome::SelectionEnded& e) {
                   NotifyCellSelectionChanged(this, *this, e.was.X, e.was.Y);
                 },
                 [this, &shown](const flow::outcome::BoardEnabledSet&) { EnableBoard(shown.boardEnabled); },
                 [this](const flow::outcome::PauseSet&) {
                   UpdateFrame();
                   NotifyDescriptionChanged(this);
                 },
                 [](const auto&) {},
             },
             outcome);
}

void BoardWidget::DrawBoard() {
  // The cards are read at the first deal rather than before the window shows.
  ui::DrawBoard(Picture(), shown_->board, shown_->geometry, LoadTileImages());
  pending_ = rect();
  update();
  NotifyCellsChanged(this);
}

void BoardWidget::MarkCell(int x, int y, flow::MarkKind kind) {
  if (kind != flow::mkSelection && kind != flow::mkHint) return;  // draws nothing
  ui::MarkCell(Picture(), Geometry(), x, y, kind);
  const core::PixelRect cell = core::CellRect(Geometry(), x, y);
  UpdateArea(QRectF(QPointF(cell.Left, cell.Top), QPointF(cell.Right, cell.Bottom)));
}

void BoardWidget::DrawConnectLine(const flow::DrawnLine& line) {
  const auto [x1, y1] = line.from;
  const auto [x2, y2] = line.to;
  ui::DrawConnectLine(Picture(), Geometry(), x1, y1, x2, y2, line.path);
  // Segment by segment: a path round the board touches little of it.
  const QPolygon points = ConnectLinePoints(Geometry(), x1, y1, x2, y2, line.path);
  const qreal reach = kLineWidth / 2.0;
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QRectF segment = QRectF(QPointF(points[i - 1]), QPointF(points[i])).normalized();
    UpdateArea(segment.adjusted(-reach, -reach, reach, reach));
  }
}

void BoardWidget::FlushPaint() {
  // Clicks, keys and ticks that arrive meanwhile wait in the queue.
  if (!pending_.isEmpty()) repaint(pending_);
}

void BoardWidget::UpdateArea(const QRectF& area) {
  // Out to whole device pixels, then back out to whole logical pixels: at a fractional
  // ratio a logical edge may fall inside a device pixel.
  const qreal ratio = devicePixelRatioF();
  const auto down = [ratio](qreal v) { return static_cast<int>(std::floor(std::floor(v * ratio) / ratio)); };
  const auto up = [ratio](qreal v) { return static_cast<int>(std::ceil(std::ceil(v * ratio) / ratio)); };
  const QRect cover(QPoint(down(area.left()), down(area.top())),
                    QPoint(up(area.right()) - 1, up(area.bottom()) - 1));
  pending_ += cover;
  update(cover);
}

void BoardWidget::MatchScreen() {
  if (!DropPictureUnless(devicePixelRatioF()) || shown_ == nullptr) return;
  ui::DrawBoard(Picture(), shown_->board, shown_->geometry, LoadTileImages());
  for (int x = 0; x < core::kGridCols; ++x) {
    for (int y = 0; y < core::kGridRows; ++y) {
      if (shown_->Marked(x, y, flow::mkSelection))
        ui::MarkCell(Picture(), shown_->geometry, x, y, flow::mkSelection);
      if (shown_->Marked(x, y, flow::mkHint)) ui::MarkCell(Picture(), shown_->geometry, x, y, flow::mkHint);
    }
  }
  pending_ = rect();
  update();
}

void BoardWidget::EnableBoard(bool enabled) {
  setEnabled(enabled);
  // Keys no longer move it: the frame goes until a new game's first key.
  if (!enabled) ShowCursor(false);
  if (enabled && isActiveWindow() && window()->focusWidget() == nullptr) setFocus();
}

// Keyboard play

void BoardWidget::ResetCursor() {
  cursor_ = core::Cell{1, 1};
  ShowCursor(false);
}

bool BoardWidget::TakesKeys() const {
  // A modal box blocks the window's input anyway.
  return held_ == 0 && QApplication::activeModalWidget() == nullptr && isEnabled() && !Paused() &&
         ColumnCount() > 0 && RowCount() > 0;
}

bool BoardWidget::IsBoardKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_W:
    case Qt::Key_H:
    case Qt::Key_N:
      return true;
    default:
      return false;
  }
}

bool BoardWidget::TakeKey(const QKeyEvent& event) {
  const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!plain) return false;
  // Behind the pause picture the keys do nothing; a player who cannot see it is told why.
  if (Paused() && IsBoardKey(event.key()) && held_ == 0 && QApplication::activeModalWidget() == nullptr) {
    emit CursorTold(CursorNews::cnPaused);
    return true;
  }
  if (!TakesKeys()) return false;
  switch (event.key()) {
    case Qt::Key_Left:
      MoveCursor(-1, 0);
      return true;
    case Qt::Key_Right:
      MoveCursor(1, 0);
      return true;
    case Qt::Key_Up:
      MoveCursor(0, -1);
      return true;
    case Qt::Key_Down:
      MoveCursor(0, 1);
      return true;
    case Qt::Key_Space:
      ActOnCursor(true);
      return true;
    case Qt::Key_W:
      if (!cursorShown_) PutCursor(cursor_);
      emit CursorTold(CursorNews::cnWhere);
      return true;
    case Qt::Key_H:
      GoToHint();
      return true;
    case Qt::Key_N:
      GoToSameLetter();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ActOnCursor(false);
      return true;
    default:
      return false;
  }
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  if (TakeKey(*event)) {
    event->accept();
  } else {
    PictureWidget::keyPressEvent(event);
  }
}

void BoardWidget::MoveCursor(int dx, int dy) {
  // The first key only shows where the cursor is.
  if (!cursorShown_) {
    PutCursor(cursor_);
    return;
  }
  const core::Cell to{Wrapped(cursor_.X, dx, ColumnCount()), Wrapped(cursor_.Y, dy, RowCount())};
  const bool wrapped = to.X != cursor_.X + dx || to.Y != cursor_.Y + dy;
  PutCursor(to);
  if (wrapped) emit CursorTold(CursorNews::cnWrapped);
}

void BoardWidget::PutCursor(core::Cell at) {
  cursor_ = at;
  ShowCursor(true);
  NotifyCursorMoved(this, *this);
}

void BoardWidget::GoToHint() {
  if (shown_ == nullptr || shown_->hinted.empty()) {
    emit CursorTold(CursorNews::cnNoHint);
    return;
  }
  const std::vector<core::Cell>& hinted = shown_->hinted;
  const bool onFirst = cursorShown_ && cursor_ == hinted.front();
  PutCursor(onFirst && hinted.size() > 1 ? hinted[1] : hinted.front());
}

void BoardWidget::GoToSameLetter() {
  if (!cursorShown_) {
    PutCursor(cursor_);
    return;
  }
  // In reading order from the cursor on, round to the top left after the last cell.
  const core::TileCode letter = shown_->board[cursor_.X][cursor_.Y];
  const int cols = ColumnCount();
  const int cells = cols * RowCount();
  const int from = (cursor_.Y - 1) * cols + (cursor_.X - 1);
  for (int step = 1; letter != 0 && step < cells; ++step) {
    const int at = (from + step) % cells;
    const core::Cell cell{at % cols + 1, at / cols + 1};
    if (shown_->board[cell.X][cell.Y] == letter) {
      PutCursor(cell);
      return;
    }
  }
  emit CursorTold(CursorNews::cnNoSameLetter);
}

void BoardWidget::ActOnCursor(bool space) {
  if (!cursorShown_) {
    ShowCursor(true);
    return;
  }
  // A click there does nothing, and a screen reader has said only the key.
  if (shown_->board[cursor_.X][cursor_.Y] == 0) {
    emit CursorTold(CursorNews::cnNoCard);
    return;
  }
  const core::PixelPoint centre = core::CellCentre(Geometry(), cursor_.X, cursor_.Y);
  spaceActing_ = space;
  emit CursorActed(centre.X, centre.Y);
  spaceActing_ = false;
}

void BoardWidget::ShowCursor(bool shown) {
  cursorShown_ = shown;
  UpdateFrame();
}

void BoardWidget::UpdateFrame() {
  const bool visible = cursorShown_ && ColumnCount() > 0 && !Paused();
  const std::optional<QRect> frame =
      visible ? std::optional<QRect>(CellArea(cursor_.X, cursor_.Y)) : std::nullopt;
  if (frame == frame_) return;
  if (frame_) UpdateArea(QRectF(*frame_));
  frame_ = frame;
  if (frame_) UpdateArea(QRectF(*frame_));
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  ShowCursor(false);  // a player who clicks has left the keyboard
  // The cells are drawn on whole device pixels: a click goes to the cell drawn under it.
  const qreal ratio = devicePixelRatioF();
  emit MouseDown(LogicalPixelAt(event->position().x(), ratio), LogicalPixelAt(event->position().y(), ratio));
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  pending_ -= event->region();
  PictureWidget::paintEvent(event);
  if (!frame_) return;
  // The frame goes over the picture, never into it: two logical pixels of one color round
  // one of the other, inside the cell's edges. It is laid out in device pixels, where the
  // picture has its cells, so that at any ratio it covers its cell's own pixels and each
  // line is as wide on all four sides.
  const qreal ratio = devicePixelRatioF();
  const QRect cell(
      QPoint(DeviceEdge(frame_->left(), ratio), DeviceEdge(frame_->top(), ratio)),
      QPoint(DeviceEdge(frame_->right() + 1, ratio) - 1, DeviceEdge(frame_->bottom() + 1, ratio) - 1));
  const int outer = std::max(1, DeviceEdge(2, ratio));
  const int inner = std::max(1, DeviceEdge(1, ratio));
  QPainter painter(this);
  // Device pixels as the logical rectangle that holds exactly them.
  const auto fill = [&painter, ratio](const QRect& r, QRgb color) {
    painter.fillRect(QRectF(r.left() / ratio, r.top() / ratio, r.width() / ratio, r.height() / ratio),
                     QColor::fromRgb(color));
  };
  const auto ring = [&fill](const QRect& r, int width, QRgb color) {
    fill(QRect(r.left(), r.top(), r.width(), width), color);
    fill(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    fill(QRect(r.left(), r.top(), width, r.height()), color);
    fill(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
  };
  ring(cell, outer, kFrameOuter);
  ring(cell.adjusted(outer, outer, -outer, -outer), inner, kFrameInner);
}

// BoardCells

int BoardWidget::ColumnCount() const { return std::clamp(Geometry().Cols, 0, core::kGridCols - 2); }
int BoardWidget::RowCount() const { return std::clamp(Geometry().Rows, 0, core::kGridRows - 2); }

QString BoardWidget::CellName(int col, int row) const {
  return shown_ != nullptr ? CardName(shown_->board[col][row]) : CardName(0);
}

bool BoardWidget::CellSelected(int col, int row) const {
  return shown_ != nullptr && shown_->selected && shown_->selected->X == col && shown_->selected->Y == row;
}

QString BoardWidget::CellDescription(int col, int row) const {
  return shown_ != nullptr && shown_->Marked(col, row, flow::mkHint)
             ? QCoreApplication::translate("BoardWidget", "提示")
             : QString();
}

QRect BoardWidget::CellArea(int col, int row) const {
  const core::PixelRect r = core::CellRect(Geometry(), col, row);
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

QString BoardWidget::BoardDescription() const {
  return Paused() ? QCoreApplication::translate("BoardWidget", "已暂停") : QString();
}

}  // namespace tessolin::ui
