#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

class QPainter;

namespace tessolin::ui {

// A picture control: shows its bitmap, which has as many pixels as the screen gives the
// widget, so a scaled screen shows it sharp. A mouse-down on it goes no further.
class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  PictureWidget(int width, int height, QWidget* parent = nullptr);

  // At the screen's device pixel ratio: from its source, or else all black until drawn on.
  QImage& Picture();
  // Where the picture comes from, made when first needed for the ratio it is shown at.
  void SetPictureSource(std::function<QImage(qreal ratio)> source) { source_ = std::move(source); }
  // A picture made for another screen is made again when next needed. Called whenever the
  // widget is shown and whenever its window moves to another screen.
  virtual void MatchScreen();

 protected:
  // Drops a bitmap made for another device pixel ratio; true when one was dropped.
  bool DropPictureUnless(qreal ratio);

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  std::function<QImage(qreal)> source_;
  bool screenWatched_ = false;
};

// Draws a bitmap made for the painter's device pixel ratio at the origin, one bitmap pixel
// on one device pixel.
void DrawPicture(QPainter& painter, const QImage& picture);

}  // namespace tessolin::ui
