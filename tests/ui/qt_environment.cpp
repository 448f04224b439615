// The program's own application class, skinned as the program skins it, so the error report
// at the event boundary is the real one and every window is laid out under the skin it is
// shown with.
#include "support/qt_environment.h"
#include "ui/application.h"
#include "ui/skin.h"
#include "ui/translation.h"

namespace tessolin::ui {

[[maybe_unused]] static ::testing::Environment* const kEnvironment =
    AddQtEnvironment("ui_tests", [](int& argc, char** argv) {
      // The offscreen platform's own screen is 800 x 600, too small for the window at its
      // start position; the tests run on a usual desktop screen.
      if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSOLIN_TEST_SCREEN);
      auto app = std::make_unique<TessolinApplication>(argc, argv);
      ApplyGoodSkin(*app);
      // The tests read the game in its own language, whatever the machine's locale.
      InstallTranslation(nullptr);
      return app;
    });

}  // namespace tessolin::ui
