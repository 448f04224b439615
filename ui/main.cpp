#include "core/random.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  tessolin::core::ClockRandom random;
  return tessolin::ui::RunProgram(argc, argv, random);
}
