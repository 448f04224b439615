#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoreApplication>

namespace tessolin {

using AppMaker = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

// One application object for the whole test program, made by `make` before the first test
// and destroyed after the last; windows get the offscreen platform unless one is chosen.
::testing::Environment* AddQtEnvironment(const char* program, AppMaker make);

// The same with an application of class App: QCoreApplication where no widget is made.
template <class App>
::testing::Environment* AddQtEnvironment(const char* program) {
  return AddQtEnvironment(program, [](int& argc, char** argv) { return std::make_unique<App>(argc, argv); });
}

}  // namespace tessolin
