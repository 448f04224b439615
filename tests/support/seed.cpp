#include "support/seed.h"

#include <chrono>
#include <cstdlib>

namespace tessolin {

std::uint32_t TestSeed() {
  if (const char* text = std::getenv("TESSOLIN_SEED")) {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  }
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string SeedNote(std::uint32_t seed) { return "replay with TESSOLIN_SEED=" + std::to_string(seed); }

}  // namespace tessolin
