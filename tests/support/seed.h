#pragma once

#include <cstdint>
#include <string>

namespace tessolin {

// TESSOLIN_SEED (decimal) replays a failed run; otherwise every run explores new cases.
std::uint32_t TestSeed();

// The line a failure shows, so the run can be replayed.
std::string SeedNote(std::uint32_t seed);

}  // namespace tessolin
