#pragma once

#include "core/random.h"

namespace tessolin::ui {

// The whole program from its command line to the main window's close: the process's single
// game, its window and the hall of fame, with every deal and shuffle drawn from `random`.
int RunProgram(int argc, char** argv, core::RandomSource& random);

}  // namespace tessolin::ui
