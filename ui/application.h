#pragma once

#include <exception>

#include <QApplication>
#include <QString>

#include "records/records.h"

class QWidget;

namespace tessolin::ui {

// The application title: the main window's caption and the caption of the plain boxes.
inline const QString kAppTitle = QStringLiteral("字母Tessolin");

// The program's application object. An exception that escapes an event handler ends that
// handler only: it is shown in a stop box and the program goes on. Our own handlers catch
// a refused record write themselves (RunCommand), since on its way here it would unwind
// through Qt's frames.
// Without a display to open it says so in one line on stderr and ends the process with
// status 1, instead of Qt's abort.
class TessolinApplication : public QApplication {
  Q_OBJECT

 public:
  TessolinApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The default error report: a modal box with the stop icon and the message with a full
// stop added. Its objectName is "ErrorBox".
void ShowErrorReport(QWidget* parent, const std::exception& error);

// Runs one of our event handlers. A refused write of the record file ends the command here
// and is shown as the default error report, parented like the application's own.
template <typename Command>
void RunCommand(Command&& command) {
  try {
    command();
  } catch (const records::RecordWriteError& error) {
    ShowErrorReport(QApplication::activeWindow(), error);
  }
}

}  // namespace tessolin::ui
