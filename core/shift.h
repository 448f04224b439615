#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

// Stage n uses mode n.
enum ShiftMode : std::int32_t {
  smNone = 1,
  smTopToBottom = 2,
  smBottomToTop = 3,
  smSplitTopBottom = 4,
  smSplitLeftRight = 5,
  smRightToLeft = 6,
  smLeftToRight = 7,
  smGatherTopBottom = 8,
  smGatherLeftRight = 9,
};

inline constexpr std::int32_t kLastStage = smGatherLeftRight;  // followed by stage 1 again

// Applies the current Stage's mode once. A Stage outside 2..kLastStage moves nothing.
void ShiftTiles(Board& board, const GameState& state);

// Sets text to the caption of the current Stage's mode (UTF-8); leaves it alone outside
// 1..kLastStage.
void StageModeName(const GameState& state, std::string& text);

}  // namespace tessolin::core
