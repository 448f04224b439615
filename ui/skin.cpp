#include "ui/skin.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace tessolin::ui {

namespace {

constexpr QRgb kBarTop = 0xFFF4F7FB;
constexpr QRgb kBarBottom = 0xFFC9D6E8;
constexpr QRgb kBarLine = 0xFF7F93B2;
constexpr QRgb kBarText = 0xFF1C2A44;
constexpr QRgb kChosen = 0xFF3D6CB3;
// Around each menu title: left and right, top and bottom.
constexpr int kTitleMarginX = 9;
constexpr int kTitleMarginY = 3;

// The bar's gradient over its whole height, and its bottom line, as far as they fall in area.
void PaintBar(QPainter* painter, const QRect& area, const QWidget* bar) {
  const QRect whole = bar != nullptr ? bar->rect() : area;
  QLinearGradient gradient(whole.topLeft(), whole.bottomLeft() + QPoint(0, 1));
  gradient.setColorAt(0, QColor::fromRgb(kBarTop));
  gradient.setColorAt(1, QColor::fromRgb(kBarBottom));
  painter->fillRect(area, gradient);
  painter->fillRect(area & QRect(whole.left(), whole.bottom(), whole.width(), 1), QColor::fromRgb(kBarLine));
}

// The menu bar as the skin draws it. A style rather than style sheet rules: the window shows
// the bar from its first frame, and a style sheet's machinery costs the start a millisecond
// and over half a megabyte.
class GoodSkinStyle : public QProxyStyle {
 public:
  GoodSkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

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

}  // namespace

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
  app.setStyleSheet(GoodSkinStyleSheet());
}

void ApplyGoodSkinFromFirstPaint(QApplication& app) {
  app.setStyle(new GoodSkinStyle);
  app.installEventFilter(new SheetAfterFirstPaint(&app));
}

}  // namespace tessolin::ui
