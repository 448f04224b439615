#pragma once

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

// Waits (from inside whatever event loop is running, a modal box's included) until a
// visible top-level widget with the object name appears, then hands it to act. Gives up
// after a few seconds, so a box that never comes fails the test instead of hanging it.
inline void WhenShown(const QString& objectName, std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(poll, &QTimer::timeout, [poll, clock, objectName, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == objectName && w->isVisible()) {
        poll->stop();
        poll->deleteLater();
        delete clock;
        act(w);
        return;
      }
    }
    if (clock->elapsed() > 5000) {
      poll->stop();
      poll->deleteLater();
      delete clock;
    }
  });
  poll->start(10);
}

inline int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000)) ++n;
  return n;
}

inline QImage Crop(const QImage& image, const QRect& area) { return image.copy(area); }
