#include "ui/message_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include "ui/application.h"
#include "ui/box_caption.h"

namespace tessolin::ui {

void ShowPlainBox(QWidget* window, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::NoButton, window);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
  KeepCaptionWhole(box);
  AskForAttention(window);
  box.exec();
}

bool AskYesNoBox(QWidget* window, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, window);
  box.setObjectName(QStringLiteral("AskYesNoBox"));
  KeepCaptionWhole(box);
  AskForAttention(window);
  return box.exec() == QMessageBox::Yes;
}

void AskForAttention(QWidget* window) {
  if (QApplication::activeWindow() == nullptr || window->isMinimized()) QApplication::alert(window);
}

}  // namespace tessolin::ui
