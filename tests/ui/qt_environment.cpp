// One application object for the whole test program, of the program's own class and skinned
// as the program skins it, so the error report at the event boundary is the real one and
// every window is laid out under the skin it is shown with.
#include <gtest/gtest.h>

#include <cstdio>

#include <QString>

#include "ui/application.h"
#include "ui/skin.h"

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
  void SetUp() override {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    app_ = new TessolinApplication(argc, argv);
    ApplyGoodSkin(*app_);
    previousHandler = qInstallMessageHandler(QuietHandler);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  TessolinApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
