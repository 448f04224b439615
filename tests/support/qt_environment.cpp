#include "support/qt_environment.h"

#include <cstdio>
#include <string>
#include <utility>

#include <QString>

namespace tessolin {

namespace {

// The offscreen platform cannot pass size hints to a window manager; that is no fault.
QtMessageHandler previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

class QtEnvironment : public ::testing::Environment {
 public:
  QtEnvironment(const char* program, AppMaker make) : name_(program), make_(std::move(make)) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = make_(argc_, argv_);
    previousHandler = qInstallMessageHandler(QuietHandler);
  }
  void TearDown() override { app_.reset(); }

 private:
  // The application keeps argc and argv by reference: they live as long as it does.
  std::string name_;
  int argc_ = 1;
  char* argv_[2] = {name_.data(), nullptr};
  AppMaker make_;
  std::unique_ptr<QCoreApplication> app_;
};

}  // namespace

::testing::Environment* AddQtEnvironment(const char* program, AppMaker make) {
  return ::testing::AddGlobalTestEnvironment(new QtEnvironment(program, std::move(make)));
}

}  // namespace tessolin
