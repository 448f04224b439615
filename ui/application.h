#pragma once

#include <exception>

#include <QApplication>

class QWidget;

namespace tessolin::ui {

// The program's application object. An exception that escapes an event handler (a refused
// write of the record file) ends that handler only: it is shown in a stop box and the
// program goes on.
// Without a display to open it says so in one line on stderr and ends the process with
// status 1, instead of Qt's abort.
class TessolinApplication : public QApplication {
  Q_OBJECT

 public:
  TessolinApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Around the making of the application object; the first runs before it.
  static int& HoldStartupMessages(int& argc);
  static void ReleaseStartupMessages();
};

// The default error report: a modal box with the stop icon and the message with a full
// stop added. Its objectName is "ErrorBox".
void ShowErrorReport(QWidget* parent, const std::exception& error);

}  // namespace tessolin::ui
