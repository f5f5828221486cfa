// The closest pair between two point lists: the tree search against the
// loop over every pair, on set cases and on random lists full of ties,
// copies, touching pairs and points that can never be chosen.
#include "kernel/src/measures/vantre_closest_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using vantre::ClosestPair;
using vantre::ClosestPairByEveryPair;
using vantre::PairMeasure;
using vantre::PairPick;

VantreVector PairPoint(float x, float y = 0, float z = 0) { return VantreVector::Point(x, y, z); }

constexpr size_t kNone = PairPick::kNone;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Expected indices are written out by hand and both searches are held to them, so a mistake the
// two share still shows. Rows are points of A: in the first case, row 0 touches point 1 of B at
// 0.00005 and wins, although row 1 matches point 0 exactly.
TEST(ClosestPairTest, SetCasesAnswerTheFirstTouchingPairElseTheFirstNearest) {
  struct Case {
    const char* what;
    std::vector<VantreVector> a, b;
    // Expected positions in a and b; both are kNone where no pair qualifies.
    size_t pa, pb;
  };
  const Case cases[] = {
      {"a touching pair in an earlier row beats an exact match in a later one",
       {PairPoint(0), PairPoint(5)}, {PairPoint(5), PairPoint(0.00005f)}, 0, 1},
      {"within a row the first touching point wins, not the nearest", {PairPoint(0)}, {PairPoint(9, 9), PairPoint(0.00009f), PairPoint(0)}, 0, 1},
      {"a touching pair after a nearer miss still ends the search", {PairPoint(0), PairPoint(7)}, {PairPoint(0.0002f), PairPoint(7.00001f)}, 1, 1},
      {"equal distances keep the earlier point of B", {PairPoint(0)}, {PairPoint(0, 2), PairPoint(2), PairPoint(-2)}, 0, 0},
      {"equal distances keep the earlier point of A", {PairPoint(0, 1), PairPoint(0, -1)}, {PairPoint(3)}, 0, 0},
      {"a later smaller distance replaces an earlier one", {PairPoint(0), PairPoint(10)}, {PairPoint(3), PairPoint(11)}, 1, 1},
      {"copies of a point of B answer the first copy", {PairPoint(0)}, {PairPoint(4), PairPoint(1), PairPoint(4), PairPoint(1)}, 0, 1},
      {"copies of a point of A answer the first copy", {PairPoint(1), PairPoint(0), PairPoint(1)}, {PairPoint(3)}, 0, 0},
      {"NaN and infinite points are never chosen", {PairPoint(kNaN), PairPoint(kInf), PairPoint(0)}, {PairPoint(kNaN), PairPoint(0, kInf), PairPoint(6)}, 2, 2},
      {"a distance of 1e20 or more is no pair", {PairPoint(0)}, {PairPoint(1e20f), PairPoint(-3e38f)}, kNone, kNone},
      {"an empty A", {}, {PairPoint(1)}, kNone, kNone},
      {"an empty B", {PairPoint(1)}, {}, kNone, kNone},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message. The checks below do not stop the test, so the remaining
    // cases still run.
    SCOPED_TRACE(c.what);
    const PairPick fast = ClosestPair(c.a, c.b, PairMeasure::kDistance);
    EXPECT_EQ(fast.a, c.pa);
    EXPECT_EQ(fast.b, c.pb);
    const PairPick every = ClosestPairByEveryPair(c.a, c.b, PairMeasure::kDistance);
    EXPECT_EQ(every.a, c.pa);
    EXPECT_EQ(every.b, c.pb);
  }
}

TEST(ClosestPairTest, TheSquaredMeasureTouchesBelowOneHundredMillionth) {
  // 0.00009 squared is below 1e-8, 0.0002 squared is not.
  const std::vector<VantreVector> a = {PairPoint(0), PairPoint(5)};
  // Row 0 comes only within 0.0002 and does not touch, so the search goes on to row 1. There point
  // 1, about 0.00009 away, comes before the exact match at point 2, which makes the answer 1 and
  // 1.
  const std::vector<VantreVector> b = {PairPoint(0.0002f), PairPoint(5.00009f), PairPoint(5)};
  EXPECT_EQ(ClosestPair(a, b, PairMeasure::kSquared).a, 1u);
  EXPECT_EQ(ClosestPair(a, b, PairMeasure::kSquared).b, 1u);
  EXPECT_EQ(ClosestPairByEveryPair(a, b, PairMeasure::kSquared).b, 1u);
  // Single-precision differences overflow to infinity: no pair.
  EXPECT_FALSE(ClosestPair({PairPoint(3e38f)}, {PairPoint(-3e38f)}, PairMeasure::kSquared).found());
}

// A random list drawn from a few grid values, so that equal distances,
// copies and touching pairs are common.
std::vector<VantreVector> RandomList(std::mt19937& random, size_t size, float shift) {
  std::uniform_int_distribution<int> grid(-2, 2), kind(0, 99);
  const float nudges[] = {0.00005f, 0.00009f, 0.0002f, 0.003f};
  const auto coordinate = [&] {
    float v = float(grid(random));
    const int k = kind(random);
    // Twelve draws in a hundred are nudged, three for each amount. The first two amounts are short
    // enough to touch the unmoved grid value, the last two are not.
    if (k < 12) v += nudges[k % 4];
    if (k == 99) v = k % 2 ? kNaN : kInf;
    return v;
  };
  std::vector<VantreVector> out;
  for (size_t i = 0; i < size; ++i) {
    // Separate initialisers draw x, y and z in a fixed order. As arguments of one call they could
    // be evaluated in any order, and the lists would differ between compilers.
    const float x = coordinate() + shift, y = coordinate(), z = coordinate() * 0.5f;
    out.push_back(PairPoint(x, y, z));
  }
  return out;
}

TEST(ClosestPairTest, TheTreeMatchesEveryPairOnRandomLists) {
  // The fixed seed repeats the same lists on each run, so a reported round can be reproduced.
  std::mt19937 random(11);
  // Sizes start at zero, so empty lists on either side are among the inputs.
  std::uniform_int_distribution<size_t> size(0, 40);
  // At 0 the grids coincide and touching pairs are common. At 0.5 the x values stay about half a
  // unit apart, so nothing touches and ties decide. The larger shifts separate the lists
  // altogether.
  const float shifts[] = {0.0f, 0.5f, 9.0f, 300.0f};
  for (PairMeasure m : {PairMeasure::kDistance, PairMeasure::kSquared}) {
    for (int round = 0; round < 3000; ++round) {
      const float shift = shifts[round % 4];
      const std::vector<VantreVector> a = RandomList(random, size(random), 0.0f);
      const std::vector<VantreVector> b = RandomList(random, size(random), shift);
      const PairPick every = ClosestPairByEveryPair(a, b, m);
      const PairPick fast = ClosestPair(a, b, m);
      // Stops at the first mismatch, since later rounds would add little but noise.
      ASSERT_EQ(fast.a, every.a) << "round " << round;
      ASSERT_EQ(fast.b, every.b) << "round " << round;
    }
  }
}

TEST(ClosestPairTest, TheTreeMatchesEveryPairOnLargeClouds) {
  // Deep trees: apart, overlapping, and one cloud of many copies.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> c(0.0f, 100.0f);
  // With a shift of 150 the x ranges are 0 to 100 and 150 to 250, leaving a gap of at least 50
  // between the clouds.
  const auto cloud = [&](size_t n, float shift) {
    std::vector<VantreVector> out;
    for (size_t i = 0; i < n; ++i) out.push_back(PairPoint(c(random) + shift, c(random), c(random)));
    return out;
  };
  std::vector<VantreVector> copies(1500, PairPoint(50, 50, 50));
  // One odd point among the copies: the answer in B can only be 0, the first copy, or 700. A tree
  // that returns whichever copy it reaches first would fail.
  copies[700] = PairPoint(50, 50, 49);
  const std::vector<std::pair<std::vector<VantreVector>, std::vector<VantreVector>>> inputs = {
      {cloud(1500, 0), cloud(1500, 150)}, {cloud(1500, 0), cloud(1500, 0)}, {cloud(1500, 0), copies}};
  for (PairMeasure m : {PairMeasure::kDistance, PairMeasure::kSquared}) {
    for (const auto& [a, b] : inputs) {
      // The plain loop weighs up to 2.25 million pairs per input and serves as the reference for
      // the tree.
      const PairPick every = ClosestPairByEveryPair(a, b, m);
      const PairPick fast = ClosestPair(a, b, m);
      EXPECT_EQ(fast.a, every.a);
      EXPECT_EQ(fast.b, every.b);
    }
  }
}

}  // namespace
