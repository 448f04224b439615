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

// The values of Difficulty; each also names its section of the record file.
inline constexpr std::int32_t kEasy = 1;
inline constexpr std::int32_t kNormal = 2;
inline constexpr std::int32_t kHard = 3;

inline constexpr bool IsDifficulty(int difficulty) { return difficulty >= kEasy && difficulty <= kHard; }

// Indexed by Difficulty; row 0 is all zero and never applied.
inline constexpr std::array<Preset, kHard + 1> PresetTable = {{
    {0, 0, 0, 0, 0, 0, 0},
    {12, 7, 80, 100, 40, 50, 21},
    {13, 8, 60, 80, 40, 50, 26},
    {14, 9, 40, 60, 40, 50, 21},
}};

inline constexpr std::int32_t kTimeBonus = 1;
inline constexpr std::int32_t kPauseMs = 500;
inline constexpr std::int32_t kPairPoints = 50;

// The settings a game starts with: Stage 1, Difficulty, the preset's geometry, TilesLeft,
// TimeBonus, PauseMs, PairPoints and Score 0. Any other difficulty changes nothing.
void ApplyPreset(GameState& state, int difficulty);

}  // namespace tessolin::core
