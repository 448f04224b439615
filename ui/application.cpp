#include "ui/application.h"

#include <QMessageBox>
#include <QString>

#include "ui/main_form.h"

namespace tessolin::ui {

TessolinApplication::TessolinApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Only the name: a display name would be appended to the caption of every other window.
  setApplicationName(kAppTitle);
}

bool TessolinApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorReport(activeWindow(), error);
    return true;
  }
}

void ShowErrorReport(QWidget* parent, const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, kAppTitle, QString::fromUtf8(error.what()) + u'.',
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace tessolin::ui
