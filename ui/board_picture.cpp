#include "ui/board_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessolin::ui {

BoardPicture::BoardPicture(int width, int height, QWidget* parent) : QWidget(parent) {
  setFixedSize(width, height);
  // The picture covers every pixel, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& BoardPicture::Picture() {
  // Made when first asked for: a picture nobody drew on yet is black, and painting it so
  // needs neither the bitmap's memory nor the time to fill it before the window shows.
  if (picture_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    picture_ = QImage(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::black);
  }
  return picture_;
}

bool BoardPicture::DropPictureUnless(qreal ratio) {
  if (picture_.isNull() || picture_.devicePixelRatio() == ratio) return false;
  picture_ = QImage();
  update();
  return true;
}

void BoardPicture::SetFrame(std::optional<QRect> frame) {
  if (frame == frame_) return;
  if (frame_) update(*frame_);
  frame_ = frame;
  if (frame_) update(*frame_);
}

void BoardPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
  } else {
    // At the screen's own ratio every bitmap pixel lands on one screen pixel.
    painter.drawImage(QPointF(0, 0), picture_);
  }
  if (!frame_) return;
  // Two logical pixels of one color round one of the other, inside the cell's edges.
  const auto ring = [&painter](const QRect& r, int width, QRgb color) {
    const QColor c = QColor::fromRgb(color);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
  };
  ring(*frame_, 2, kFrameOuter);
  ring(frame_->adjusted(2, 2, -2, -2), 1, kFrameInner);
}

void BoardPicture::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(at.x(), at.y());
}

}  // namespace tessolin::ui
