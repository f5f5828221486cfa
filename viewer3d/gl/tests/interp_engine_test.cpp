/*
 * Steps two interpolation engines from a start to an end value and checks the sequence they
 * return. Both speed up, cruise and slow down, and both must land exactly on the end value. The
 * first engine is drained through Values, the second through IsDone and Next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "viewer3d/gl/gl_interp_engine.h"
#include "viewer3d/gl/gl_interp_engine2.h"

namespace {

// The cap of 10000 values keeps an engine that never reaches its end from hanging the test.
std::vector<double> Values(GL_InterpEngine& engine) {
  std::vector<double> values;
  while (engine.GetCurrent() < engine.GetEnd() && values.size() < 10000) values.push_back(engine.Next());
  return values;
}

TEST(GLInterpEngine, AcceleratesCruisesAndBrakesToExactlyTheEnd) {
  GL_InterpEngine engine(0.0, 1.0);
  const std::vector<double> v = Values(engine);
  ASSERT_EQ(v.size(), 26u);
  // Doubling steps up to 64/600.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], (1 << i) / 600.0, 1e-12) << i;
  // Cruising at 40/600.
  EXPECT_NEAR(v[8] - v[7], 40.0 / 600.0, 1e-12);
  EXPECT_EQ(v.back(), 1.0);
  for (size_t i = 1; i < v.size(); ++i) {
    EXPECT_GT(v[i], v[i - 1]);
    EXPECT_LE(v[i], 1.0);
  }
  // Braking: the steps shrink before the end.
  EXPECT_LT(v[24] - v[23], v[20] - v[19]);
}

TEST(GLInterpEngine, EmptySpanMakesNoStep) {
  GL_InterpEngine engine(0.0, 0.0);
  EXPECT_TRUE(Values(engine).empty());
  EXPECT_EQ(engine.Next(), 0.0);
}

TEST(GLInterpEngine, TransitionSpeedScalesTheSteps) {
  GL_InterpEngine slow(0.0, 1.0), fast(0.0, 1.0), unknown(0.0, 1.0), normal(0.0, 1.0);
  slow.SetTransitionSpeed(-2);
  fast.SetTransitionSpeed(4);
  unknown.SetTransitionSpeed(9);
  // An unscaled first step is 1/600 = 0.00167; speed -2 makes it 0.0005 and speed 4 makes it 0.02.
  // The unknown speed 9 behaves like no setting at all.
  EXPECT_NEAR(slow.Next(), 0.0005, 1e-12);
  EXPECT_NEAR(fast.Next(), 0.02, 1e-12);
  EXPECT_NEAR(unknown.Next(), normal.Next(), 1e-15);
  EXPECT_LT(Values(fast).size(), Values(slow).size());
}

TEST(GLInterpEngine2, DefaultsAndPhases) {
  GL_InterpEngine2 engine(0.0, 1.0);
  EXPECT_DOUBLE_EQ(engine.GetMaximumStep(), 0.01);
  EXPECT_DOUBLE_EQ(engine.GetMinimumStep(), 0.001);
  EXPECT_DOUBLE_EQ(engine.GetStep(), 0.001);
  EXPECT_EQ(engine.GetFactor(), 2.0);
  std::vector<int> phases;
  double last = 0.0;
  int calls = 0;
  while (!engine.IsDone() && calls++ < 100000) {
    const double value = engine.Next();
    EXPECT_GE(value, last);
    last = value;
    // A phase is recorded only when it changes, so the list 0, 1, 2 also shows that no phase is
    // entered twice.
    if (phases.empty() || phases.back() != engine.GetPhase()) phases.push_back(engine.GetPhase());
  }
  EXPECT_EQ(last, 1.0);
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
}

TEST(GLInterpEngine2, FactorAndStepCountStayInRange) {
  GL_InterpEngine2 engine(0.0, 1.0);
  // The factor is held within 1 to 3.
  engine.SetFactor(5.0);
  EXPECT_EQ(engine.GetFactor(), 3.0);
  engine.SetFactor(0.2);
  EXPECT_EQ(engine.GetFactor(), 1.0);
  engine.SetStepCount(0.0);  // ignored: no division by zero
  EXPECT_DOUBLE_EQ(engine.GetMaximumStep(), 0.01);
  engine.SetStepCount(10.0);
  // The maximum step is the span over the step count: 1 / 10 = 0.1.
  EXPECT_DOUBLE_EQ(engine.GetMaximumStep(), 0.1);
}

}  // namespace
