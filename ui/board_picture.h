#pragma once

#include <optional>

#include <QImage>
#include <QRect>
#include <QWidget>

namespace tessolin::ui {

class BoardCells;

// The board picture: shows its bitmap and reports every mouse-down, whatever the button.
// A disabled picture takes no clicks. The bitmap has as many pixels as the screen gives the
// widget, so a scaled screen shows it sharp.
class BoardPicture : public QWidget {
  Q_OBJECT

 public:
  BoardPicture(int width, int height, QWidget* parent = nullptr);

  // All black until drawn on, at the screen's device pixel ratio.
  QImage& Picture();
  void SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }
  // Drops a bitmap made for another device pixel ratio; true when one was dropped.
  bool DropPictureUnless(qreal ratio);

  // A frame painted over the bitmap, never into it (logical pixels); none when empty.
  void SetFrame(std::optional<QRect> frame);
  std::optional<QRect> Frame() const { return frame_; }

  // Makes the picture readable as a table of cells; set before anything asks for it.
  void SetCells(const BoardCells* cells) { cells_ = cells; }
  const BoardCells* Cells() const { return cells_; }

 signals:
  void MouseDown(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  std::optional<QRect> frame_;
  const BoardCells* cells_ = nullptr;
};

// The keyboard cursor's colors: seen on a white card, on the black board and on a marked,
// inverted card alike.
inline constexpr QRgb kFrameOuter = 0xFFFF0000;
inline constexpr QRgb kFrameInner = 0xFF00FFFF;

}  // namespace tessolin::ui
