#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

// TESSOLIN_SEED replays a failed run; otherwise every run explores new boards.
inline std::uint32_t TestSeed() {
  if (const char* text = std::getenv("TESSOLIN_SEED")) {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  }
  return static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
}

inline std::string SeedNote(std::uint32_t seed) {
  return "replay with TESSOLIN_SEED=" + std::to_string(seed);
}
