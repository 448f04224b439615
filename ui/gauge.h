#pragma once

#include <QColor>
#include <QWidget>

#include "ui/accessibility.h"

namespace tessolin::ui {

// The bar's colors as the tick sets them; a new bar starts green.
inline constexpr QRgb kGaugeGreen = qRgb(0, 128, 0);
inline constexpr QRgb kGaugeYellow = qRgb(255, 255, 0);
inline constexpr QRgb kGaugeRed = qRgb(255, 0, 0);

// The time bar: a horizontal bar from 0 to 100 on white, a single-line border and the
// percentage centred over it. It paints itself, so no style reaches it.
class Gauge : public QWidget, public BarValue {
  Q_OBJECT

 public:
  static constexpr int MinValue = 0;
  static constexpr int MaxValue = 100;

  explicit Gauge(QWidget* parent = nullptr);

  int Progress() const { return progress_; }
  // Every value is brought into MinValue..MaxValue first.
  void SetProgress(int progress);
  QColor ForeColor() const { return foreColor_; }
  void SetForeColor(const QColor& color);

  // BarValue
  int BarMinimum() const override { return MinValue; }
  int BarMaximum() const override { return MaxValue; }
  int BarProgress() const override { return progress_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int progress_ = MaxValue;
  QColor foreColor_{kGaugeGreen};
};

}  // namespace tessolin::ui
