#include "ui/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace tessolin::ui {

PictureWidget::PictureWidget(int width, int height, QWidget* parent) : QWidget(parent) {
  setFixedSize(width, height);
  // The picture covers every pixel, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PictureWidget::Picture() {
  // Made when first asked for: a picture nobody drew on yet is black, and painting it so
  // needs neither the bitmap's memory nor the time to fill it before the window shows.
  if (picture_.isNull() && source_) {
    picture_ = source_(devicePixelRatioF());
  } else if (picture_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    picture_ = QImage(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::black);
  }
  return picture_;
}

void PictureWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWindow* shownIn = window()->windowHandle();
  if (!screenWatched_ && shownIn != nullptr) {
    screenWatched_ = true;
    connect(shownIn, &QWindow::screenChanged, this, &PictureWidget::MatchScreen);
  }
  MatchScreen();
}

void PictureWidget::MatchScreen() { DropPictureUnless(devicePixelRatioF()); }

bool PictureWidget::DropPictureUnless(qreal ratio) {
  if (picture_.isNull() || picture_.devicePixelRatio() == ratio) return false;
  picture_ = QImage();
  update();
  return true;
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (picture_.isNull() && !source_) {
    painter.fillRect(event->rect(), Qt::black);
  } else {
    DrawPicture(painter, Picture());
  }
}

void PictureWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void DrawPicture(QPainter& painter, const QImage& picture) {
  // In device pixels: a painter that scales the bitmap itself copies it straight only at a
  // ratio of 1 or 2, and at 1.5 or 3 resamples it pixel by pixel, many times slower.
  const qreal ratio = picture.devicePixelRatio();
  painter.save();
  painter.scale(1 / ratio, 1 / ratio);
  painter.drawImage(QRectF(picture.rect()), picture, QRectF(picture.rect()));
  painter.restore();
}

}  // namespace tessolin::ui
