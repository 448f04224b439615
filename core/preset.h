#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"

namespace tessolin::core {

struct Preset {
  std::int32_t Cols;
  std::int32_t Rows;
  std::int32_t OriginX;
  std::int32_t OriginY;
  std::int32_t CellWidth;
  std::int32_t CellHeight;
  std::int32_t KindCount;
};

// Indexed by Difficulty; row 0 is all zero and never applied.
inline constexpr std::array<Preset, 4> PresetTable = {{
    {0, 0, 0, 0, 0, 0, 0},
    {12, 7, 80, 100, 40, 50, 21},
    {13, 8, 60, 80, 40, 50, 26},
    {14, 9, 40, 60, 40, 50, 21},
}};

inline constexpr std::int32_t kTimeBonus = 1;
inline constexpr std::int32_t kPauseMs = 500;
inline constexpr std::int32_t kPairPoints = 50;

// The settings a game starts with: Stage 1, Difficulty, the preset's geometry, TilesLeft,
// TimeBonus, PauseMs, PairPoints and Score 0. A difficulty outside 1..3 changes nothing.
void ApplyPreset(GameState& state, int difficulty);

}  // namespace tessolin::core
