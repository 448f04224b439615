#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

enum SearchAction : std::int32_t {
  saAutoRemove = 1,
  saProbe = 2,
  saHint = 3,
};

// The first pair (A, B) that CanConnect accepts when A runs over the board column by column
// and, for each occupied A, B runs over every other cell in the same order. On success
// ConnectPath holds the path of that very test; on failure it holds what the last test of
// that order would have left.
bool FindFirstPair(const Board& board, GameState& state, Cell& a, Cell& b);

// SearchPair(saProbe): sets HasMove and changes nothing else.
void Probe(const Board& board, GameState& state);

}  // namespace tessolin::core
