// The record file's default place comes from the application object; no widget is made.
#include "support/qt_environment.h"

namespace tessolin::records {

[[maybe_unused]] static ::testing::Environment* const kEnvironment =
    AddQtEnvironment<QCoreApplication>("records_tests");

}  // namespace tessolin::records
