#include "ui/skin.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>

namespace tessolin::ui {

namespace {

constexpr QRgb kBarTop = 0xFFF4F7FB;
constexpr QRgb kBarBottom = 0xFFC9D6E8;
constexpr QRgb kBarLine = 0xFF7F93B2;
constexpr QRgb kBarText = 0xFF1C2A44;
constexpr QRgb kChosen = 0xFF3D6CB3;
constexpr QRgb kText = 0xFF000000;
constexpr QRgb kGreyedText = 0xFF8A97AB;
// Around each menu title: left and right, top and bottom.
constexpr int kTitleMarginX = 9;
constexpr int kTitleMarginY = 3;
constexpr int kBoxIconSize = 32;

// The bar's gradient over its whole height, and its bottom line, as far as they fall in area.
void PaintBar(QPainter* painter, const QRect& area, const QWidget* bar) {
  const QRect whole = bar != nullptr ? bar->rect() : area;
  QLinearGradient gradient(whole.topLeft(), whole.bottomLeft() + QPoint(0, 1));
  gradient.setColorAt(0, QColor::fromRgb(kBarTop));
  gradient.setColorAt(1, QColor::fromRgb(kBarBottom));
  painter->fillRect(area, gradient);
  painter->fillRect(area & QRect(whole.left(), whole.bottom(), whole.width(), 1), QColor::fromRgb(kBarLine));
}

// The boxes' own icons, drawn at whatever size the screen asks for: an icon theme's would
// change with the desktop.
enum class BoxIcon { Information, Stop };

void PaintBoxIcon(QPainter& painter, const QRectF& area, BoxIcon kind) {
  const qreal side = std::min(area.width(), area.height());
  const QRectF disc(area.center() - QPointF(side, side) / 2, QSizeF(side, side));
  const qreal unit = side / kBoxIconSize;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const bool stop = kind == BoxIcon::Stop;
  painter.setPen(QPen(QColor::fromRgb(stop ? 0xFF8E1B1B : 0xFF2F5694), unit));
  painter.setBrush(QColor::fromRgb(stop ? 0xFFC62828 : kChosen));
  painter.drawEllipse(disc.adjusted(unit, unit, -unit, -unit));
  const QPointF c = disc.center();
  if (stop) {
    painter.setPen(QPen(Qt::white, 4 * unit, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = 6.5 * unit;
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(c + QPointF(0, -7.5 * unit), 2.4 * unit, 2.4 * unit);
    painter.drawRoundedRect(QRectF(c + QPointF(-2.2 * unit, -2.5 * unit), QSizeF(4.4 * unit, 12 * unit)),
                            unit, unit);
  }
  painter.restore();
}

class BoxIconEngine : public QIconEngine {
 public:
  explicit BoxIconEngine(BoxIcon kind) : kind_(kind) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    PaintBoxIcon(*painter, QRectF(rect), kind_);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QIconEngine* clone() const override { return new BoxIconEngine(kind_); }

 private:
  BoxIcon kind_;
};

// The menu bar as the skin draws it. A style rather than style sheet rules: the window shows
// the bar from its first frame, and a style sheet's machinery costs the start a millisecond
// and over half a megabyte.
// What a desktop's platform theme would otherwise choose for the boxes is the skin's too:
// the order of their buttons, buttons without pictures, the boxes' icons.
class GoodSkinStyle : public QProxyStyle {
 public:
  GoodSkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonLayout) return QDialogButtonBox::WinLayout;
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_MessageBoxIconSize) return kBoxIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon == SP_MessageBoxInformation) return QIcon(new BoxIconEngine(BoxIcon::Information));
    if (icon == SP_MessageBoxCritical) return QIcon(new BoxIconEngine(BoxIcon::Stop));
    return QProxyStyle::standardIcon(icon, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_MenuBarItem) return size + QSize(2 * kTitleMarginX, 2 * kTitleMarginY);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarEmptyArea) {
      PaintBar(painter, option->rect, widget);
      return;
    }
    const auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || title == nullptr) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    QPalette palette = title->palette;
    if (option->state & (State_Selected | State_Sunken)) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor::fromRgb(kChosen));
      painter->drawRoundedRect(option->rect, 2, 2);
      painter->restore();
      palette.setColor(QPalette::ButtonText, Qt::white);
    } else {
      PaintBar(painter, option->rect, widget);
      palette.setColor(QPalette::ButtonText, QColor::fromRgb(kBarText));
    }
    int alignment = int(Qt::AlignCenter) | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget)) alignment |= Qt::TextHideMnemonic;
    proxy()->drawItemText(
        painter, option->rect.adjusted(kTitleMarginX, kTitleMarginY, -kTitleMarginX, -kTitleMarginY),
        alignment, palette, option->state & State_Enabled, title->text, QPalette::ButtonText);
  }
};

// Sets the skin's style sheet once a window has been painted for the first time: nothing it
// styles (menus, dialogs) can open before then.
class SheetAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_) {
      posted_ = true;
      // Queued, so it runs once this paint has reached the screen.
      QMetaObject::invokeMethod(
          this,
          [this] {
            qApp->removeEventFilter(this);
            qApp->setStyleSheet(GoodSkinStyleSheet());
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool posted_ = false;
};

// Every role of every group is the skin's: a desktop's colour scheme, read by its platform
// theme before the skin comes or sent again when the desktop changes it, has nothing left
// to fill in. An inactive window looks as an active one; a disabled control is greyed.
QPalette MakeGoodSkinPalette() {
  struct Role {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
  };
  const Role roles[] = {
      {QPalette::WindowText, kText, kGreyedText},
      {QPalette::Button, 0xFFDFE7F2, 0xFFDFE7F2},
      {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::Midlight, 0xFFEEF3FA, 0xFFEEF3FA},
      {QPalette::Dark, kBarLine, kBarLine},
      {QPalette::Mid, 0xFFB5C3D8, 0xFFB5C3D8},
      {QPalette::Text, kText, kGreyedText},
      {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::ButtonText, kBarText, kGreyedText},
      {QPalette::Base, 0xFFFFFFFF, 0xFFEEF3FA},
      {QPalette::Window, 0xFFE1E9F4, 0xFFE1E9F4},
      {QPalette::Shadow, 0xFF3A4A66, 0xFF3A4A66},
      {QPalette::Highlight, kChosen, 0xFFB5C3D8},
      {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::Link, 0xFF2F5694, kGreyedText},
      {QPalette::LinkVisited, 0xFF6A4C9C, kGreyedText},
      {QPalette::AlternateBase, 0xFFEEF3FA, 0xFFEEF3FA},
      {QPalette::NoRole, 0xFF000000, 0xFF000000},
      {QPalette::ToolTipBase, 0xFFFFFFE1, 0xFFFFFFE1},
      {QPalette::ToolTipText, kText, kText},
      {QPalette::PlaceholderText, kBarLine, kGreyedText},
  };
  static_assert(std::size(roles) == QPalette::NColorRoles, "a colour for every role");
  QPalette palette;
  for (const Role& r : roles) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, r.role, QColor::fromRgb(r.normal));
    palette.setColor(QPalette::Disabled, r.role, QColor::fromRgb(r.disabled));
  }
  return palette;
}

// After the style: a new style hands the application the desktop's colours again.
void ApplyGoodSkinPalette(QApplication& app) {
  const QPalette palette = GoodSkinPalette();
  // Without a name it also drops the palettes a platform theme gave single classes.
  app.setPalette(palette);
  QToolTip::setPalette(palette);
}

}  // namespace

const QPalette& GoodSkinPalette() {
  static const QPalette palette = MakeGoodSkinPalette();
  return palette;
}

QString GoodSkinStyleSheet() {
  // Only selectors for menus and the standard controls of dialogs: a rule for QWidget or
  // QLabel at large would reach the board picture and the labels of the main window. The
  // menu bar is the skin's style's.
  // The hall of fame places its buttons at a fixed size, smaller than the minimum and
  // padding that the other dialogs' buttons get; a sized rule would override it.
  return QStringLiteral(R"(
QMenu {
  background: #f7f9fc; border: 1px solid #7f93b2; color: #1c2a44; padding: 2px;
}
QMenu::item { padding: 4px 28px 4px 22px; }
QMenu::item:selected { background: #3d6cb3; color: white; }
QMenu::separator { height: 1px; background: #b5c3d8; margin: 3px 6px; }
QMenu::indicator { width: 13px; height: 13px; left: 4px; }
QDialog {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa, stop:1 #d3deee);
}
QDialog QPushButton {
  min-width: 64px; min-height: 20px; padding: 2px 12px;
  color: #1c2a44;
  border: 1px solid #5f7aa3; border-radius: 3px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c3d2e8);
}
QDialog QPushButton:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #a9c1e4);
}
QDialog QPushButton:pressed { background: #9fb6d9; }
QDialog QPushButton:focus { border: 1px solid #2f5694; }
QDialog#ScoreForm QPushButton { min-width: 0px; min-height: 0px; padding: 0px; }
QDialog QLineEdit {
  background: white; color: black;
  border: 1px solid #5f7aa3; border-radius: 2px; padding: 2px 3px;
  selection-background-color: #3d6cb3;
}
QDialog QScrollBar:vertical, QDialog QScrollBar:horizontal { background: #dfe7f2; }
)");
}

void ApplyGoodSkin(QApplication& app) {
  app.setStyle(new GoodSkinStyle);
  ApplyGoodSkinPalette(app);
  app.setStyleSheet(GoodSkinStyleSheet());
}

void ApplyGoodSkinFromFirstPaint(QApplication& app) {
  app.setStyle(new GoodSkinStyle);
  ApplyGoodSkinPalette(app);
  app.installEventFilter(new SheetAfterFirstPaint(&app));
}

}  // namespace tessolin::ui
