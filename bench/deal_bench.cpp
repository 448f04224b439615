#include <benchmark/benchmark.h>

#include "core/deal.h"
#include "support/boards.h"

namespace tessolin::core {

namespace {

void BM_DealTilesHard(benchmark::State& st) {
  const GameState state = PresetState(3);
  Board board{};
  ClockRandom random;
  for (auto _ : st) {
    DealTiles(board, state, random);
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_DealTilesHard)->Unit(benchmark::kMicrosecond);

void BM_ShuffleTilesHard(benchmark::State& st) {
  const GameState state = PresetState(3);
  Board board{};
  ClockRandom random;
  DealTiles(board, state, random);
  for (auto _ : st) {
    ShuffleTiles(board, state, random);
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_ShuffleTilesHard)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tessolin::core
