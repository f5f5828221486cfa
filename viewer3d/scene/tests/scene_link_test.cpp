// The scene link's drawing-cycle state: frame-rate budget, dynamic
// drawing, camera distances, the batch-converter host, the error text, and
// a link without a kernel.
#include <gtest/gtest.h>

#include <string>

#include "testing/fresh_registry.h"
#include "viewer3d/scene/tests/scripted_kernel.h"

namespace {

using SceneLinkState = ScriptedSceneLink;

// Gives all six levels a mean of their own and one common count, so that a test can see for each
// level whether the mean, the count, both or neither was touched.
void Measure(OX_SceneGraph& link, const std::array<double, 6>& means, uint32_t count) {
  for (int level = 0; level < 6; ++level) link.drawTimes[level] = {means[level], count};
}

TEST_F(SceneLinkState, FrameRateSetsTheBudgetAndForgetsTheFastCounts) {
  struct Case {
    int fps;
    uint32_t budget;
  };
  // The budget is the whole number of milliseconds per frame: 1000 / 3 gives 333 and 1000 / 30
  // gives 33. A rate of 0 cannot be divided by and gets the same 100 as 10 frames a second.
  for (const Case c : {Case{0, 100}, Case{3, 333}, Case{30, 33}, Case{10, 100}}) {
    Measure(link, {400, 260, 150, 90, 60, 30}, 7);
    link.SetFrameRate(c.fps);
    EXPECT_EQ(link.frameBudget, c.budget) << c.fps;
    // Levels 0 to 3 lose their count but keep their mean, while levels 4 and 5 keep both.
    for (int level = 0; level < 4; ++level) EXPECT_EQ(link.drawTimes[level].count, 0u) << level;
    EXPECT_EQ(link.drawTimes[0].mean, 400);
    EXPECT_EQ(link.drawTimes[3].mean, 90);
    EXPECT_EQ(link.drawTimes[4].count, 7u);
    EXPECT_EQ(link.drawTimes[5].count, 7u);
  }
}

// The flag is stored in each case. The draw state and the measurements change together or not at
// all, and a reset slot is recognised by mean -1 and count 0.
TEST_F(SceneLinkState, DynamicDrawingSwitchesTheDrawStateOnlyOutsideTheLevelMode) {
  struct Case {
    bool lodMode;
    int16_t state;
    bool flag;
    int16_t expectedState;
    bool slotsReset;
  };
  const Case cases[] = {
      {true, 1, true, 1, false},    // level-of-detail mode: only the flag
      {false, 1, true, 0, true},    // dynamic on: state 0, measurements gone
      {false, 0, false, 1, true},   // dynamic off: state 1
      {false, 7, true, 7, false},   // state 7 stays
  };
  for (const Case& c : cases) {
    Measure(link, {400, 260, 150, 90, 60, 30}, 5);
    link.lodMode = c.lodMode;
    link.drawState = c.state;
    link.SetDynamicDrawing(c.flag);
    EXPECT_EQ(link.dynamicDrawing, c.flag);
    EXPECT_EQ(link.drawState, c.expectedState);
    EXPECT_EQ(link.drawTimes[2].mean, c.slotsReset ? -1.0 : 150.0);
    EXPECT_EQ(link.drawTimes[5].count, c.slotsReset ? 0u : 5u);
  }
}

// The eye is compared with a reference distance, not with the previous one. Going from 10 to 14
// keeps the reference at 10, so the next step to 16 is still judged against 10 and resets;
// otherwise a slow retreat in small steps would never do so. Moving in to 8 lowers the reference
// and keeps the measurements.
TEST_F(SceneLinkState, CameraDistancesThrowTheMeasurementsAwayWhenTheEyeMovesOut) {
  struct Step {
    double distance;
    bool reset;
    double reference;
  };
  const std::vector<std::vector<Step>> runs = {
      {{10, true, 10}, {14, false, 10}, {16, true, 16}},
      {{10, true, 10}, {8, false, 8}},
  };
  for (const auto& run : runs) {
    // With a reference of 0 the first distance of each run counts as moving out and resets.
    link.referenceCameraDistance = 0;
    for (const Step& step : run) {
      Measure(link, {400, 260, 150, 90, 60, 30}, 5);
      GL_Camera camera;
      camera.SetTarget(GP_Point<double>(0, 0, 0));
      camera.SetEye(GP_Point<double>(0, 0, step.distance));
      GL_Viewport viewport(0, 0, 100, 100, &camera, 0);
      link.SetCameraParameters(viewport, 1, 100);
      EXPECT_DOUBLE_EQ(link.cameraDistance, step.distance);
      EXPECT_EQ(link.drawTimes[0].mean, step.reset ? -1.0 : 400.0) << step.distance;
      EXPECT_DOUBLE_EQ(link.referenceCameraDistance, step.reference) << step.distance;
    }
  }
  // Three steps and two steps: the kernel gets the camera each time, whether or not the
  // measurements were dropped.
  EXPECT_EQ(kernel.Count("SetCameraParameters"), 5u);
}

TEST_F(SceneLinkState, TheBatchConverterHostTurnsTheVboOptimisationOff) {
  struct Case {
    const char16_t* host;
    bool turnsOff;
  };
  // The host is recognised by its file name whatever the letter case, with either kind of slash
  // and with or without the extension. An empty path is no match.
  for (const Case c : {Case{u"C:\\Program Files\\Kestrane\\TRANSMUTE.EXE", true}, Case{u"/opt/ks/bin/transmute", true},
                       Case{u"/usr/bin/viewer", false}, Case{u"", false}}) {
    kernel.calls.clear();
    link.ConfigureForHost(c.host);
    EXPECT_EQ(kernel.Called("ChangeVBOOptimizationStatus"), c.turnsOff);
  }
  kernel.calls.clear();
  link.ConfigureForHostProcess(true);   // the test program is no batch converter
  EXPECT_FALSE(kernel.Called("ChangeVBOOptimizationStatus"));
}

TEST_F(SceneLinkState, ErrorTextsAreCutAt4095Units) {
  const std::u16string longText(5000, u'x');
  link.SetErrorText(longText.c_str());
  // Building the string reads up to the terminator, so this also shows that a cut text is still
  // terminated.
  EXPECT_EQ(std::u16string(link.errorText).size(), 4095u);
  // Percent signs have to come through as they are: the text is stored and not used as a format.
  link.SetErrorText(u"short %s %d");
  EXPECT_EQ(std::u16string(link.errorText), u"short %s %d");
}

TEST_F(SceneLinkState, ResetEmptiesTheKernelAndClearsTheSectionBitOnTheRoot) {
  // Drawing is switched on first, so that the reset can be seen to switch it off.
  link.drawingEnabled = true;
  link.ResetScene();
  EXPECT_TRUE(kernel.Called("ResetSceneGraph"));
  EXPECT_EQ(kernel.modes, std::vector<std::string>{"Remove 0x800"});
  EXPECT_FALSE(link.drawingEnabled);
}

// A fixture without a scripted kernel, so that the link's constructor finds none to create.
struct SceneLinkWithoutKernel : ks::testing::FreshRegistryWithCom {};

TEST_F(SceneLinkWithoutKernel, AnswersDefaultsAndCallsNothing) {
  OX_SceneGraph3 link;   // the fresh registry knows no kernel
  EXPECT_FALSE(link.IsCreated());
  EXPECT_EQ(link.GetInterface(), nullptr);
  // The box is the same -1 to 1 that an empty scene gets.
  GP_Point<double> low, high;
  link.GetBoundBox(u"0", low, high);
  EXPECT_EQ(low.x, -1);
  EXPECT_EQ(high.z, 1);
  EXPECT_FALSE(link.SaveGeometry(u"/tmp/x.qvm"));
  // The two forms report failure in their own type, the text -1 and the number -1.
  EXPECT_EQ(link.CreateAssembly(u"0"), ks::Bstr(u"-1"));
  EXPECT_EQ(link.CreateAssembly(3), -1);
  EXPECT_EQ(link.GetEntityRenderMode(u"0", 1), 0x703802u);
  EXPECT_EQ(link.CaptureStatus(u"0"), 0);
  EXPECT_EQ(link.GetVolume(u"0", 1), -1.0);
  EXPECT_FALSE(link.IsPlanarModel());
  // With drawing enabled, Draw has to cope with the absent kernel and a null argument, and the
  // frame rate still has a value afterwards.
  link.drawingEnabled = true;
  link.Draw(0, nullptr);
  EXPECT_EQ(link.GetFrameRate(), 0.5);
}

}  // namespace
