// The draw step: the level-of-detail walk over the measured draw times,
// the measurement on the injectable clock, the draw states, and the
// frame-rate estimate from the measured draws.
#include <gtest/gtest.h>

#include "viewer3d/scene/tests/scripted_kernel.h"

namespace {

// The kernel and the link share one test clock, so a scripted drawCost shows up as measured time
// without real waiting. The clock is declared before useClock, which is built from it.
struct SceneLinkDrawStep : ScriptedSceneLink {
  SceneLinkDrawStep() {
    link.drawingEnabled = true;
    link.lodMode = true;
    kernel.clock = &clock;
  }
  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
};

TEST_F(SceneLinkDrawStep, TheLevelWalkPicksTheLevelTheBudgetAffords) {
  struct Case {
    const char* what;
    std::array<double, 6> means;
    uint32_t countOfLevel1;
    uint32_t budget;
    int level;
  };
  // With a budget of 200, means of 260 and 150 are 60 and 50 away, so level 2 wins; 250 and 150
  // tie at 50 and level 1 is taken. The same 260 with a single measurement also gives level 1.
  const Case cases[] = {
      {"level 5 never measured", {400, 260, 150, 90, 60, -1}, 10, 200, 5},
      {"nearer to level 2", {400, 260, 150, 90, 60, 20}, 10, 200, 2},
      {"nearer to level 1", {400, 250, 150, 90, 60, 20}, 10, 200, 1},
      {"level 1 measured once", {400, 260, 150, 90, 60, 20}, 1, 200, 1},
      {"budget equals a mean", {400, 260, 200, 90, 60, 20}, 10, 200, 1},
      {"every level within budget", {100, 90, 80, 70, 60, 50}, 10, 200, 0},
  };
  for (const Case& c : cases) {
    for (int level = 0; level < 6; ++level) link.drawTimes[level] = {c.means[level], 10};
    // Must follow the loop, which sets every count to 10.
    link.drawTimes[1].count = c.countOfLevel1;
    link.frameBudget = c.budget;
    kernel.levelsDrawn.clear();
    link.Draw(0, nullptr);
    ASSERT_EQ(kernel.levelsDrawn.size(), 1u) << c.what;
    EXPECT_EQ(kernel.levelsDrawn[0], c.level) << c.what;
  }
}

TEST_F(SceneLinkDrawStep, AMeasuredDrawUpdatesTheLastDurationAndTheMeanOfItsLevel) {
  kernel.drawCost = 40;
  link.measureNextDraw = true;
  link.Draw(0, nullptr);   // level 5, never measured
  EXPECT_EQ(orbis3d::LastDrawDuration(), 40u);
  EXPECT_FALSE(link.measureNextDraw);
  EXPECT_EQ(link.drawTimes[5].count, 1u);
  EXPECT_DOUBLE_EQ(link.drawTimes[5].mean, 40);

  // An unmeasured draw still counts, with the last measured duration.
  kernel.drawCost = 1000;
  link.frameBudget = 10;   // below 40: level 5 again
  link.Draw(0, nullptr);
  EXPECT_EQ(orbis3d::LastDrawDuration(), 40u);
  EXPECT_EQ(link.drawTimes[5].count, 2u);
  EXPECT_DOUBLE_EQ(link.drawTimes[5].mean, 40);

  link.measureNextDraw = true;
  kernel.drawCost = 10;
  link.Draw(0, nullptr);
  // This is the third counted draw, so the new time weighs one third: 40 x 2/3 + 10/3 = 30.
  EXPECT_DOUBLE_EQ(link.drawTimes[5].mean, 40 * (1 - 1.0 / 3) + 10.0 / 3);
  // Twenty more draws would bring the count from 3 to 23; the expected 10 pins its upper limit.
  for (int i = 0; i < 20; ++i) link.Draw(0, nullptr);
  EXPECT_EQ(link.drawTimes[5].count, 10u);
}

TEST_F(SceneLinkDrawStep, TheFrameRateComesFromTheLastTenMeasuredDraws) {
  kernel.drawCost = 50;
  for (int i = 0; i < 9; ++i) {
    link.measureNextDraw = true;
    link.Draw(0, nullptr);
  }
  // Nine measurements are one too few, so the estimate is still the fixed 0.5; the tenth draw
  // below makes it 1000 / 50 = 20.
  EXPECT_EQ(link.GetFrameRate(), 0.5);
  link.measureNextDraw = true;
  link.Draw(0, nullptr);
  EXPECT_DOUBLE_EQ(link.GetFrameRate(), 20.0);   // 50 ms a frame
  kernel.drawCost = 0;
  // Ten draws are needed to push all the 50 ms ones out of the window. The expected 1000 equals
  // one millisecond a frame, although the measured times are zero.
  for (int i = 0; i < 10; ++i) {
    link.measureNextDraw = true;
    link.Draw(0, nullptr);
  }
  EXPECT_DOUBLE_EQ(link.GetFrameRate(), 1000.0);   // sub-millisecond draws stay finite
}

TEST_F(SceneLinkDrawStep, OutsideTheLevelModeTheDrawStateChoosesTheRenderModes) {
  struct Case {
    int16_t state;
    std::vector<std::string> modes;
  };
  // The lists are compared whole, so the order counts too: the draw must fall between push and
  // pop. States 0 and 7 show that values other than 1 and 2 draw without touching the modes.
  const Case cases[] = {
      {1, {"Remove 0x80", "Push 0x0", "Remove 0x16", "Apply 0x1020", "Draw2 0x0", "Pop 0x0"}},
      {2, {"Remove 0x80", "Push 0x0", "Remove 0x2421F", "Apply 0x40", "Draw2 0x0", "Pop 0x0"}},
      {0, {"Draw2 0x0"}},
      {7, {"Draw2 0x0"}},
  };
  link.lodMode = false;
  for (const Case& c : cases) {
    kernel.modes.clear();
    link.drawState = c.state;
    link.Draw(0, nullptr);
    EXPECT_EQ(kernel.modes, c.modes) << c.state;
  }
  // Dynamic drawing also leaves the level walk.
  link.lodMode = true;
  link.dynamicDrawing = true;
  link.drawState = 0;
  link.Draw(0, nullptr);
  // The loop above ran with lodMode off, so the list needs no clearing before this check.
  EXPECT_TRUE(kernel.levelsDrawn.empty());
}

TEST_F(SceneLinkDrawStep, NothingIsDrawnWhileDrawingIsOffAndASinkGetsTheLineWork) {
  // The switched-off case must come first: kernel.calls is not cleared in this test, so an earlier
  // draw would spoil the check for an empty list.
  link.drawingEnabled = false;
  link.Draw(0, nullptr);
  EXPECT_TRUE(kernel.calls.empty());
  link.drawingEnabled = true;
  ScriptedKernel sink;
  link.Draw(0, static_cast<ISceneGraph3*>(&sink));
  EXPECT_TRUE(kernel.Called("ScanGraphicData"));
  EXPECT_FALSE(kernel.Called("Draw2Dynamic"));
}

}  // namespace
