// The game exactly as the program starts it, except that every deal and every shuffle
// draws from one fixed seed instead of the clock: the same board after each new game, so
// pictures of the game can be made again and come out the same.
//   TESSOLIN_SEED=NUMBER seeded_game   (the seed is 1 when none is given)
#include <cstdint>
#include <cstdlib>
#include <random>

#include "core/random.h"
#include "ui/program.h"

namespace {

class SeededRandom final : public tessolin::core::RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : seed_(seed) {}
  void Reseed() override { generator_.seed(seed_); }
  std::int32_t Draw(std::int32_t lo, std::int32_t hi) override {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(generator_);
  }

 private:
  std::uint32_t seed_;
  std::mt19937 generator_;
};

std::uint32_t Seed() {
  const char* text = std::getenv("TESSOLIN_SEED");
  return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 1U;
}

}  // namespace

int main(int argc, char** argv) {
  SeededRandom random(Seed());
  return tessolin::ui::RunProgram(argc, argv, random);
}
