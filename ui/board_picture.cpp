#include "ui/board_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessolin::ui {

BoardPicture::BoardPicture(int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32) {
  picture_.fill(Qt::black);
  setFixedSize(width, height);
  // The picture covers every pixel, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), picture_, event->rect());
}

void BoardPicture::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(at.x(), at.y());
}

}  // namespace tessolin::ui
