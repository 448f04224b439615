#include "ui/gauge.h"

#include <algorithm>

#include <QPainter>

#include "ui/accessibility.h"

namespace tessolin::ui {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::SetProgress(int progress) {
  const int clamped = std::clamp(progress, MinValue, MaxValue);
  if (clamped == progress_) return;
  progress_ = clamped;
  update();
  NotifyGaugeChanged(this);
}

void Gauge::SetForeColor(const QColor& color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  update();
}

void Gauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  painter.fillRect(outer, Qt::black);
  painter.fillRect(inner, Qt::white);
  const int filled = inner.width() * (progress_ - MinValue) / (MaxValue - MinValue);
  const QRect bar(inner.left(), inner.top(), filled, inner.height());
  painter.fillRect(bar, foreColor_);

  // The text reads black on the white part and white on the bar, as if inverted by it.
  const QString text = QStringLiteral("%1%").arg(progress_);
  painter.setFont(font());
  painter.setClipRect(inner);
  painter.setPen(Qt::black);
  painter.drawText(inner, Qt::AlignCenter, text);
  painter.setClipRect(bar);
  painter.setPen(Qt::white);
  painter.drawText(inner, Qt::AlignCenter, text);
}

}  // namespace tessolin::ui
