// The closest pair between two point lists: the tree search against the
// loop over every pair, on set cases and on random lists full of ties,
// copies, touching pairs and points that can never be chosen.
#include "kernel/src/vantre_closest_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using vantre::ClosestPair;
using vantre::ClosestPairByEveryPair;
using vantre::PairMeasure;
using vantre::PairPick;

VantreVector P(float x, float y = 0, float z = 0) { return VantreVector::Point(x, y, z); }

constexpr size_t kNone = PairPick::kNone;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ClosestPairTest, SetCasesAnswerTheFirstTouchingPairElseTheFirstNearest) {
  struct Case {
    const char* what;
    std::vector<VantreVector> a, b;
    size_t pa, pb;
  };
  const Case cases[] = {
      {"a touching pair in an earlier row beats an exact match in a later one",
       {P(0), P(5)}, {P(5), P(0.00005f)}, 0, 1},
      {"within a row the first touching point wins, not the nearest", {P(0)}, {P(9, 9), P(0.00009f), P(0)}, 0, 1},
      {"a touching pair after a nearer miss still ends the search", {P(0), P(7)}, {P(0.0002f), P(7.00001f)}, 1, 1},
      {"equal distances keep the earlier point of B", {P(0)}, {P(0, 2), P(2), P(-2)}, 0, 0},
      {"equal distances keep the earlier point of A", {P(0, 1), P(0, -1)}, {P(3)}, 0, 0},
      {"a later smaller distance replaces an earlier one", {P(0), P(10)}, {P(3), P(11)}, 1, 1},
      {"copies of a point of B answer the first copy", {P(0)}, {P(4), P(1), P(4), P(1)}, 0, 1},
      {"copies of a point of A answer the first copy", {P(1), P(0), P(1)}, {P(3)}, 0, 0},
      {"NaN and infinite points are never chosen", {P(kNaN), P(kInf), P(0)}, {P(kNaN), P(0, kInf), P(6)}, 2, 2},
      {"a distance of 1e20 or more is no pair", {P(0)}, {P(1e20f), P(-3e38f)}, kNone, kNone},
      {"an empty A", {}, {P(1)}, kNone, kNone},
      {"an empty B", {P(1)}, {}, kNone, kNone},
  };
  for (const Case& c : cases) {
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
  const std::vector<VantreVector> a = {P(0), P(5)};
  const std::vector<VantreVector> b = {P(0.0002f), P(5.00009f), P(5)};
  EXPECT_EQ(ClosestPair(a, b, PairMeasure::kSquared).a, 1u);
  EXPECT_EQ(ClosestPair(a, b, PairMeasure::kSquared).b, 1u);
  EXPECT_EQ(ClosestPairByEveryPair(a, b, PairMeasure::kSquared).b, 1u);
  // Single-precision differences overflow to infinity: no pair.
  EXPECT_FALSE(ClosestPair({P(3e38f)}, {P(-3e38f)}, PairMeasure::kSquared).found());
}

// A random list drawn from a few grid values, so that equal distances,
// copies and touching pairs are common.
std::vector<VantreVector> RandomList(std::mt19937& random, size_t size, float shift) {
  std::uniform_int_distribution<int> grid(-2, 2), kind(0, 99);
  const float nudges[] = {0.00005f, 0.00009f, 0.0002f, 0.003f};
  const auto coordinate = [&] {
    float v = float(grid(random));
    const int k = kind(random);
    if (k < 12) v += nudges[k % 4];
    if (k == 99) v = k % 2 ? kNaN : kInf;
    return v;
  };
  std::vector<VantreVector> out;
  for (size_t i = 0; i < size; ++i) {
    const float x = coordinate() + shift, y = coordinate(), z = coordinate() * 0.5f;
    out.push_back(P(x, y, z));
  }
  return out;
}

TEST(ClosestPairTest, TheTreeMatchesEveryPairOnRandomLists) {
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> size(0, 40);
  const float shifts[] = {0.0f, 0.5f, 9.0f, 300.0f};
  for (PairMeasure m : {PairMeasure::kDistance, PairMeasure::kSquared}) {
    for (int round = 0; round < 3000; ++round) {
      const float shift = shifts[round % 4];
      const std::vector<VantreVector> a = RandomList(random, size(random), 0.0f);
      const std::vector<VantreVector> b = RandomList(random, size(random), shift);
      const PairPick every = ClosestPairByEveryPair(a, b, m);
      const PairPick fast = ClosestPair(a, b, m);
      ASSERT_EQ(fast.a, every.a) << "round " << round;
      ASSERT_EQ(fast.b, every.b) << "round " << round;
    }
  }
}

TEST(ClosestPairTest, TheTreeMatchesEveryPairOnLargeClouds) {
  // Deep trees: apart, overlapping, and one cloud of many copies.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> c(0.0f, 100.0f);
  const auto cloud = [&](size_t n, float shift) {
    std::vector<VantreVector> out;
    for (size_t i = 0; i < n; ++i) out.push_back(P(c(random) + shift, c(random), c(random)));
    return out;
  };
  std::vector<VantreVector> copies(1500, P(50, 50, 50));
  copies[700] = P(50, 50, 49);
  const std::vector<std::pair<std::vector<VantreVector>, std::vector<VantreVector>>> inputs = {
      {cloud(1500, 0), cloud(1500, 150)}, {cloud(1500, 0), cloud(1500, 0)}, {cloud(1500, 0), copies}};
  for (PairMeasure m : {PairMeasure::kDistance, PairMeasure::kSquared}) {
    for (const auto& [a, b] : inputs) {
      const PairPick every = ClosestPairByEveryPair(a, b, m);
      const PairPick fast = ClosestPair(a, b, m);
      EXPECT_EQ(fast.a, every.a);
      EXPECT_EQ(fast.b, every.b);
    }
  }
}

}  // namespace
