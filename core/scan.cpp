#include "core/scan.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/connect.h"
#include "core/empty_runs.h"

namespace tessolin::core {

namespace {

constexpr int kMaxCells = kGridCols * kGridRows;
constexpr int kNone = -1;

struct Spot {
  std::int8_t X;
  std::int8_t Y;
};

// The lists below are indexed by tile number or code, which count from 0 in int.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The board's tiles in column order, each linked to the next tile of its code.
struct TileList {
  std::array<Spot, kMaxCells> tiles;
  std::array<std::int16_t, kMaxCells> nextSame;
  int count = 0;
};

void ListTiles(const Board& board, int cols, int rows, TileList& list) {
  std::array<std::int16_t, kTileCodeCount> lastOfCode;
  lastOfCode.fill(kNone);
  bool oddCodes = false;
  int n = 0;
  for (int x = 1; x <= cols; ++x) {
    for (int y = 1; y <= rows; ++y) {
      const TileCode code = board[x][y];
      if (code == 0) continue;
      list.tiles[At(n)] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
      list.nextSame[At(n)] = kNone;
      if (code > 0 && code <= kLetterCount) {
        std::int16_t& last = lastOfCode[At(code)];
        if (last != kNone) list.nextSame[At(last)] = static_cast<std::int16_t>(n);
        last = static_cast<std::int16_t>(n);
      } else {
        oddCodes = true;
      }
      ++n;
    }
  }
  list.count = n;
  if (!oddCodes) return;
  // Codes outside the letters never occur in play; link them the slow way to stay exact.
  for (int i = 0; i < list.count; ++i) {
    const TileCode code = board[list.tiles[At(i)].X][list.tiles[At(i)].Y];
    if (code > 0 && code <= kLetterCount) continue;
    for (int j = i + 1; j < list.count; ++j) {
      if (board[list.tiles[At(j)].X][list.tiles[At(j)].Y] == code) {
        list.nextSame[At(i)] = static_cast<std::int16_t>(j);
        break;
      }
    }
  }
}

}  // namespace

// Only a B with A's code can pass, and a B before A has already failed against A when it
// was the first cell itself (the verdict does not depend on the order). So each A is tried
// only against the later tiles of its own code, with span tests made cheap by EmptyRuns;
// CanConnect then records the path of the one pair that passes.
bool FindFirstPair(const Board& board, GameState& state, Cell& a, Cell& b) {
  const int cols = state.Cols;
  const int rows = state.Rows;
  if (cols <= 0 || rows <= 0) return false;

  TileList list;
  ListTiles(board, cols, rows, list);
  const auto& tiles = list.tiles;
  const auto& nextSame = list.nextSame;
  const int count = list.count;

  EmptyRuns runs;
  BuildEmptyRuns(board, cols, rows, runs);
  for (int i = 0; i < count; ++i) {
    const int x1 = tiles[At(i)].X;
    const int y1 = tiles[At(i)].Y;
    for (int j = nextSame[At(i)]; j != kNone; j = nextSame[At(j)]) {
      const int x2 = tiles[At(j)].X;
      const int y2 = tiles[At(j)].Y;
      if (!Joinable(board, runs, x1, y1, x2, y2)) continue;
      CanConnect(board, state, x1, y1, x2, y2);
      a = {x1, y1};
      b = {x2, y2};
      return true;
    }
  }
  // The full order would have tested every tile against some other cell and failed.
  if (count > 0 && cols * rows >= 2) {
    ForgetTurns(state.Path);
  }
  return false;
}

void Probe(const Board& board, GameState& state) {
  Cell a;
  Cell b;
  state.HasMove = FindFirstPair(board, state, a, b);
}

}  // namespace tessolin::core
