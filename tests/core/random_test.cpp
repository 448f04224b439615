#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace tessolin::core {

namespace {

TEST(ClockRandomTest, DrawsCoverTheClosedRangeOnly) {
  ClockRandom random;
  random.Reseed();
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t v = random.Draw(1, 11);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 11);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 11u) << "both ends and everything between come up";
}

TEST(ClockRandomTest, EmptyOrSingleRangeGivesLo) {
  ClockRandom random;
  random.Reseed();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(random.Draw(1, 0), 1) << "a one-column board asks for 1..0";
    EXPECT_EQ(random.Draw(5, 5), 5);
  }
}

}  // namespace

}  // namespace tessolin::core
