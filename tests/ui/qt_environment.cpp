// The program's own application class, skinned as the program skins it, so the error report
// at the event boundary is the real one and every window is laid out under the skin it is
// shown with.
#include "support/qt_environment.h"
#include "ui/application.h"
#include "ui/skin.h"

namespace tessolin::ui {

[[maybe_unused]] static ::testing::Environment* const kEnvironment =
    AddQtEnvironment("ui_tests", [](int& argc, char** argv) {
      auto app = std::make_unique<TessolinApplication>(argc, argv);
      ApplyGoodSkin(*app);
      return app;
    });

}  // namespace tessolin::ui
