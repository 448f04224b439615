#pragma once

#include <QImage>
#include <QWidget>

namespace tessolin::ui {

// The board picture: shows its bitmap and reports every mouse-down, whatever the button.
// A disabled picture takes no clicks.
class BoardPicture : public QWidget {
  Q_OBJECT

 public:
  BoardPicture(int width, int height, QWidget* parent = nullptr);

  // All black until drawn on.
  QImage& Picture();
  void SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }

 signals:
  void MouseDown(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tessolin::ui
