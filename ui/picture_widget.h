#pragma once

#include <QImage>
#include <QWidget>

namespace tessolin::ui {

// A picture control: shows its bitmap, which has as many pixels as the screen gives the
// widget, so a scaled screen shows it sharp. A mouse-down on it goes no further.
class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  PictureWidget(int width, int height, QWidget* parent = nullptr);

  // All black until drawn on, at the screen's device pixel ratio.
  QImage& Picture();
  void SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }
  // Drops a bitmap made for another device pixel ratio; true when one was dropped.
  bool DropPictureUnless(qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tessolin::ui
