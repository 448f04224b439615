#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "core/random.h"

namespace tessolin::core {

// Draws a fixed sequence from its seed and ignores reseeds, so every deal and shuffle of a
// test is the same on every run.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed = 1) : generator_(seed) {}

  void Reseed() override {}
  std::int32_t Draw(std::int32_t lo, std::int32_t hi) override {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(generator_);
  }

 private:
  std::mt19937 generator_;
};

// Records every reseed and every range asked for, and answers as SeededRandom does, or
// from a script when one is given (the script sees the call's index and its range).
class RecordingRandom final : public SeededRandom {
 public:
  struct Call {
    std::int32_t Lo;
    std::int32_t Hi;
    friend bool operator==(const Call&, const Call&) = default;
  };
  using Script = std::function<std::int32_t(std::size_t index, std::int32_t lo, std::int32_t hi)>;

  explicit RecordingRandom(std::uint32_t seed = 1) : SeededRandom(seed) {}
  explicit RecordingRandom(Script script) : script_(std::move(script)) {}

  // Runs at every reseed, before the count is taken, to let a test look at the board then.
  std::function<void()> OnReseed;

  void Reseed() override {
    if (OnReseed) OnReseed();
    ++Reseeds;
    ReseedsBeforeDraw.push_back(Calls.size());
  }
  std::int32_t Draw(std::int32_t lo, std::int32_t hi) override {
    const std::size_t index = Calls.size();
    Calls.push_back({lo, hi});
    if (script_) return script_(index, lo, hi);
    return SeededRandom::Draw(lo, hi);
  }

  int Reseeds = 0;
  std::vector<std::size_t> ReseedsBeforeDraw;  // how many draws had been made at each reseed
  std::vector<Call> Calls;

 private:
  Script script_;
};

}  // namespace tessolin::core
