// Two screens side by side, the second with twice the pixels: a window moved onto it changes
// its device pixel ratio. Set before the application object exists.
#include <QByteArray>
#include <QtGlobal>

namespace {

[[maybe_unused]] const bool kTwoScreens = [] {
  if (!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
    qputenv("QT_SCREEN_SCALE_FACTORS", QByteArray("Desktop=1;Sharp=2"));
  return true;
}();

}  // namespace
