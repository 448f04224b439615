// The scaled suite runs the window on a screen scaled by QT_SCALE_FACTOR, 2 unless the test
// command sets another. It must be set before the application object exists.
#include <QByteArray>
#include <QtGlobal>

namespace {

[[maybe_unused]] const bool kScaled = [] {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", QByteArray("2"));
  return true;
}();

}  // namespace
