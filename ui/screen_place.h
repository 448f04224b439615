#pragma once

#include <algorithm>

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace tessolin::ui {

// The top-left corner for a frame wanted at `frame`: moved as little as needed to lie
// wholly on `available`, and a frame larger than it keeps its top-left corner on it.
inline QPoint FitOnScreen(const QRect& frame, const QRect& available) {
  const auto fit = [](int at, int size, int low, int high) {
    return std::max(low, std::min(at, high - size));
  };
  return QPoint(fit(frame.left(), frame.width(), available.left(), available.right() + 1),
                fit(frame.top(), frame.height(), available.top(), available.bottom() + 1));
}

// A window's fixed start place, or as near it as its screen has room for (a small or highly
// scaled screen). Its frame's size is known once it is shown.
inline void MoveOntoScreen(QWidget& window, const QPoint& wanted) {
  const QScreen* where = window.screen();
  if (where == nullptr) return;
  window.move(FitOnScreen(QRect(wanted, window.frameGeometry().size()), where->availableGeometry()));
}

}  // namespace tessolin::ui
