#include <benchmark/benchmark.h>

#include <random>

#include "core/deal.h"
#include "core/scan.h"
#include "dead_boards.h"
#include "support/boards.h"
#include "support/literal_scan.h"

namespace tessolin::core {

namespace {

// Fixed draws, so the benchmark boards are the same on every run. Its own draw rule rather
// than the tests' seeded source, so the boards stay those the earlier figures were taken on.
class FixedRandom final : public RandomSource {
 public:
  void Reseed() override {}
  std::int32_t Draw(std::int32_t lo, std::int32_t hi) override {
    if (hi < lo) return lo;
    return lo + static_cast<std::int32_t>(generator_() % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::mt19937 generator_{20240601u};
};

struct BenchBoard {
  Board board;
  GameState state;
};

BenchBoard HardShut() {
  BenchBoard b;
  FillShutBoard(b.board, b.state, 14, 9);
  RequireDead(b.board, b.state);
  return b;
}

BenchBoard HardDealtThinned() {
  BenchBoard b;
  b.board = Board{};
  b.state = PresetState(3);
  FixedRandom random;
  DealTiles(b.board, b.state, random);
  ThinUntilDead(b.board, b.state, Drop::First);
  RequireDead(b.board, b.state);
  return b;
}

// With 26 letters a dead board of this size cannot be dense: every column and every empty
// line acts like a ring for its neighbours. This keeps what thinning a full deal leaves.
BenchBoard CapacityThinned() {
  BenchBoard b;
  b.board = Board{};
  b.state.Cols = kGridCols - 2;
  b.state.Rows = kGridRows - 2;
  b.state.KindCount = kLetterCount;
  FixedRandom random;
  DealTiles(b.board, b.state, random);
  ThinUntilDead(b.board, b.state, Drop::Second);
  RequireDead(b.board, b.state);
  return b;
}

template <BenchBoard (*Make)()>
void BM_Probe(benchmark::State& st) {
  static BenchBoard b = Make();
  for (auto _ : st) {
    Probe(b.board, b.state);
    benchmark::DoNotOptimize(b.state.HasMove);
  }
  st.counters["tiles"] = CountTiles(b.board, b.state);
}

template <BenchBoard (*Make)()>
void BM_LiteralScan(benchmark::State& st) {
  static BenchBoard b = Make();
  Cell a;
  Cell c;
  for (auto _ : st) {
    benchmark::DoNotOptimize(LiteralScan(b.board, b.state, a, c));
  }
  st.counters["tiles"] = CountTiles(b.board, b.state);
}

BENCHMARK(BM_Probe<HardShut>)->Name("Probe/hard_full_dead")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralScan<HardShut>)->Name("LiteralScan/hard_full_dead")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Probe<HardDealtThinned>)->Name("Probe/hard_thinned_dead")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralScan<HardDealtThinned>)
    ->Name("LiteralScan/hard_thinned_dead")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Probe<CapacityThinned>)->Name("Probe/39x29_dead")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralScan<CapacityThinned>)->Name("LiteralScan/39x29_dead")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tessolin::core
