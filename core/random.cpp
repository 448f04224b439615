#include "core/random.h"

#include <chrono>

namespace tessolin::core {

void ClockRandom::Reseed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  generator_.seed(static_cast<std::uint32_t>(ticks));
}

std::int32_t ClockRandom::Draw(std::int32_t lo, std::int32_t hi) {
  // A one-column board asks for 1..0; the only sensible partner is column 1.
  if (hi < lo) return lo;
  return std::uniform_int_distribution<std::int32_t>(lo, hi)(generator_);
}

}  // namespace tessolin::core
