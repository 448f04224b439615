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
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::black);
  }
  return picture_;
}

void BoardPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
  } else {
    painter.drawImage(event->rect(), picture_, event->rect());
  }
}

void BoardPicture::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(at.x(), at.y());
}

}  // namespace tessolin::ui
