#pragma once

#include <random>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

struct RandomBoard {
  Board board{};
  GameState state;
};

inline int Uniform(std::mt19937& gen, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(gen);
}

// Mostly preset-sized boards, sometimes up to the full capacity; few codes so that equal
// tiles are common. Everything outside the used region is filled with junk that a correct
// test never reads.
inline RandomBoard MakeRandomBoard(std::mt19937& gen) {
  RandomBoard rb;
  const bool large = Uniform(gen, 0, 9) == 0;
  const int cols = large ? Uniform(gen, 1, kGridCols - 2) : Uniform(gen, 1, 14);
  const int rows = large ? Uniform(gen, 1, kGridRows - 2) : Uniform(gen, 1, 9);
  rb.state.Cols = cols;
  rb.state.Rows = rows;
  const int kinds = Uniform(gen, 1, 8);
  const int fillPercent = Uniform(gen, 10, 100);
  for (int x = 0; x < kGridCols; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      const bool inner = x >= 1 && x <= cols && y >= 1 && y <= rows;
      const bool used = x <= cols + 1 && y <= rows + 1;
      if (inner) {
        rb.board[x][y] = Uniform(gen, 1, 100) <= fillPercent ? Uniform(gen, 1, kinds) : 0;
      } else {
        rb.board[x][y] = used ? 0 : Uniform(gen, 1, kinds);
      }
    }
  }
  return rb;
}

}  // namespace tessolin::core
