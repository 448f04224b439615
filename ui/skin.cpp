#include "ui/skin.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tessolin::ui {

QString GoodSkinStyleSheet() {
  // Only selectors for menus and the standard controls of dialogs: a rule for QWidget or
  // QLabel at large would reach the board picture and the labels of the main window.
  // The hall of fame places its buttons at a fixed size, smaller than the minimum and
  // padding that the other dialogs' buttons get; a sized rule would override it.
  return QStringLiteral(R"(
QMenuBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #c9d6e8);
  border-bottom: 1px solid #7f93b2;
  color: #1c2a44;
}
QMenuBar::item { padding: 3px 9px; background: transparent; }
QMenuBar::item:selected, QMenuBar::item:pressed {
  background: #3d6cb3; color: white; border-radius: 2px;
}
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
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setStyleSheet(GoodSkinStyleSheet());
}

}  // namespace tessolin::ui
