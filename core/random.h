#pragma once

#include <cstdint>
#include <random>

namespace tessolin::core {

// The only source of chance in the game. Tests replace it to script the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Reseeds from the clock; called at the start of every deal and every shuffle.
  virtual void Reseed() = 0;
  // A uniform draw from the closed range lo..hi; lo when hi < lo.
  virtual std::int32_t Draw(std::int32_t lo, std::int32_t hi) = 0;
};

class ClockRandom final : public RandomSource {
 public:
  void Reseed() override;
  std::int32_t Draw(std::int32_t lo, std::int32_t hi) override;

 private:
  std::mt19937 generator_;
};

}  // namespace tessolin::core
