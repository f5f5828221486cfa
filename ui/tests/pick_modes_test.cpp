// The pick modes on the real 3D control: each mode switched on, picks made
// as clicks at the projected points of the two boxes and of frames, and what
// it wrote into the section plane or the edited frame read back.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "ui/src/pickers/pick_modes.h"
#include "ui/tests/pick_fixture.h"
#include "viewer3d/iorbis.h"

namespace {

using ksui::Vec3;

// Drives each pick mode through the real control and checks the geometry it writes. A test gives
// the mode its control, and its frame if it edits one, calls Begin, then pairs each ClickAt with
// an OnPick that reads what the click picked. OnPick answers true once the mode has all its
// points, and the result is read back from the section plane or the frame. SetUp switches the
// section on first, so that a mode turning it off while picking can be seen.
class KsuiPickModes : public ksui_test::PickTest {
 protected:
  void SetUp() override {
    PickTest::SetUp();
    control->put_ReferenceFrame(21);
    control->SceneEnableXSection(VARIANT_TRUE);
    control->Refresh();
    ksui_test::Pump();
  }
  // A failed read leaves the initial VARIANT_FALSE and so counts as off.
  bool SectionEnabled() {
    VARIANT_BOOL on = VARIANT_FALSE;
    control->SceneGetXSectionEnabled(&on);
    return on == VARIANT_TRUE;
  }
};

// Corners of the left box (0..4, 0..2, 0..1) that the start view shows.
constexpr Vec3 k000{0, 0, 0};
constexpr Vec3 k400{4, 0, 0};
constexpr Vec3 k420{4, 2, 0};
constexpr Vec3 k421{4, 2, 1};

// (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). The zero vector has no direction and must come
// back as zero, not as NaN from a division by its length.
TEST(KsuiPickModesArithmetic, NormalisingKeepsZeroAndCrossFollowsTheRightHand) {
  const struct {
    Vec3 in, out;
  } normal[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 0, 4}, {0.6, 0, 0.8}}, {{0, -2, 0}, {0, -1, 0}}};
  for (const auto& c : normal) EXPECT_VEC_NEAR(ksui::Normalized(c.in), c.out, 1e-12);
  // The expected vector stands in parentheses because the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces.
  EXPECT_VEC_NEAR(ksui::Cross({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}), 0);
  EXPECT_VEC_NEAR(ksui::Cross({1, 1, 1}, {2, 2, 2}), (Vec3{0, 0, 0}), 0) << "collinear";
}

TEST_F(KsuiPickModes, APointPickMovesThePlaneAndTurnsTheSectionBackOn) {
  ksui::XSectionPointPick pick;
  pick.SetControl(control);
  EXPECT_FALSE(pick.Begin());
  EXPECT_FALSE(SectionEnabled()) << "the section is off while picking";
  ClickAt(k421);
  ASSERT_TRUE(pick.OnPick());
  EXPECT_VEC_NEAR(SectionPos(), k421, 1e-6);
  EXPECT_TRUE(SectionEnabled());
}

// First point minus second is (4, 0, 0) - (0, 0, 0), which normalises to (1, 0, 0). Clicking in
// the other order would flip the sign.
TEST_F(KsuiPickModes, TwoPointsGiveTheNormalFromTheSecondTowardsTheFirstAndThenNothing) {
  ksui::XSectionTwoPointPick pick;
  pick.SetControl(control);
  pick.Begin();
  ClickAt(k400);
  EXPECT_FALSE(pick.OnPick());
  ClickAt(k000);
  ASSERT_TRUE(pick.OnPick());
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{1, 0, 0}), 1e-6);
  EXPECT_EQ(pick.Counter(), -1);
  // A pick after the end answers done and writes nothing.
  control->SceneSetXSectionDir(0, 0, 1);
  // The direction (0, 0, 1) set by hand just before acts as a marker: had the finished mode used
  // this click, the marker would be overwritten.
  ClickAt(k420);
  EXPECT_TRUE(pick.OnPick());
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, 0, 1}), 1e-6);
}

TEST_F(KsuiPickModes, AClickOnNothingLeavesAPointModeWaiting) {
  ksui::XSectionPointPick pick;
  pick.SetControl(control);
  pick.Begin();
  ClickAt({-40, -40, -40});
  EXPECT_FALSE(pick.OnPick());
}

TEST_F(KsuiPickModes, FrameOriginAndAxesFromPickedPoints) {
  // The starting axes are X (0, 0, 1), Y (1, 0, 0) and, by their cross product, Z (0, 1, 0). They
  // differ from every result expected below, so a mode that wrote nothing would fail.
  const LONG edited = AddFrame(u"Edited", {1, 1, 1}, {0, 0, 1}, {1, 0, 0});
  ks::ComPtr<IKS_ReferenceFrame> frame = Frame(edited);

  ksui::FrameOriginPointPick origin;
  origin.SetFrame(frame.Get());
  origin.SetControl(control);
  origin.Begin();
  ClickAt(k421);
  ASSERT_TRUE(origin.OnPick());
  EXPECT_VEC_NEAR(Origin(edited), k421, 1e-6);

  // First minus second again: (4, 2, 0) - (4, 0, 0) = (0, 2, 0), normalised to (0, 1, 0).
  ksui::FrameAxisTwoPointPick yAxis(ksui::FrameAxis::kY);
  yAxis.SetFrame(frame.Get());
  yAxis.SetControl(control);
  yAxis.Begin();
  ClickAt(k420);
  yAxis.OnPick();
  ClickAt(k400);
  ASSERT_TRUE(yAxis.OnPick());
  EXPECT_VEC_NEAR(Axis(edited, 2), (Vec3{0, 1, 0}), 1e-6);

  ksui::FrameAxisThreePointPick zAxis(ksui::FrameAxis::kZ);
  zAxis.SetFrame(frame.Get());
  zAxis.SetControl(control);
  zAxis.Begin();
  for (const Vec3& p : {k000, k400, k420}) {
    ClickAt(p);
    // Each click needs its own OnPick before the next one. The answers are ignored here, and the
    // counter at -1 shows that the third point ended the mode.
    zAxis.OnPick();
  }
  EXPECT_EQ(zAxis.Counter(), -1);
  // (P0 - P1) x (P2 - P1) = (-4, 0, 0) x (0, 2, 0) = (0, 0, -8).
  EXPECT_VEC_NEAR(Axis(edited, 3), (Vec3{0, 0, -1}), 1e-6);
}

TEST_F(KsuiPickModes, APartNormalIsTheFaces) {
  const LONG edited = AddFrame(u"Edited", {1, 1, 1});
  ksui::FrameAxisPartNormalPick xAxis(ksui::FrameAxis::kX);
  xAxis.SetFrame(Frame(edited).Get());
  xAxis.SetControl(control);
  xAxis.Begin();
  ClickAt({4, 1, 0.5});   // the middle of the face at x = 4
  ASSERT_TRUE(xAxis.OnPick());
  EXPECT_VEC_NEAR(Axis(edited, 1), (Vec3{1, 0, 0}), 1e-6);
}

TEST_F(KsuiPickModes, AStraightEdgeGivesTheXAxisFromTheEndNearerTheOriginAndOtherAxesStartToEnd) {
  // The click at the middle of the edge picks it from (4, 2, 0) to (4, 0, 0).
  const LONG edited = AddFrame(u"Edited", {4, -1, 0}, {0, 0, 1}, {1, 0, 0});
  ks::ComPtr<IKS_ReferenceFrame> frame = Frame(edited);
  // Measured from the frame's origin (4, -1, 0), the end (4, 0, 0) is 1 away and (4, 2, 0) is 3
  // away. X therefore runs from the first to the second, (0, 1, 0), while Z keeps the edge's own
  // direction, (0, -1, 0).
  const struct {
    ksui::FrameAxis axis;
    int index;
    Vec3 expected;
  } cases[] = {{ksui::FrameAxis::kX, 1, {0, 1, 0}}, {ksui::FrameAxis::kZ, 3, {0, -1, 0}}};
  for (const auto& c : cases) {
    ksui::FrameAxisEdgePick pick(c.axis);
    pick.SetFrame(frame.Get());
    pick.SetControl(control);
    pick.Begin();
    ClickAt({4, 1, 0});
    ASSERT_TRUE(pick.OnPick()) << c.index;
    EXPECT_VEC_NEAR(Axis(edited, c.index), c.expected, 1e-6) << c.index;
  }
  // The section has no frame origin to measure from, so its normal follows the edge from start to
  // end, as the Z axis does.
  ksui::XSectionEdgePick section;
  section.SetControl(control);
  section.Begin();
  ClickAt({4, 1, 0});
  ASSERT_TRUE(section.OnPick());
  EXPECT_VEC_NEAR(SectionDir(), (Vec3{0, -1, 0}), 1e-6);
}

TEST_F(KsuiPickModes, AnotherFramesOriginMarkerGivesItsOriginOrItsAxisOfTheSameName) {
  // This frame is turned a quarter about Z, so its Y axis (-1, 0, 0) cannot be mistaken for the
  // (0, 1, 0) that the edited frame starts with.
  const LONG other = AddFrame(u"Other", {2, 1, 0}, {0, 1, 0}, {-1, 0, 0});
  const LONG edited = AddFrame(u"Edited", {9, 9, 9});
  control->Refresh();
  ksui_test::Pump();
  // Each click on the marker toggles its pick: cleared before each.
  const auto clickOrigin = [&] {
    Frame(other)->put_Picked(0);
    ClickAt({2, 1, 0});
  };
  ksui::XSectionFrameAxisPick sectionAxis;
  sectionAxis.SetControl(control);
  sectionAxis.Begin();
  clickOrigin();
  EXPECT_FALSE(sectionAxis.OnPick()) << "the origin marker names no axis for the section";

  ksui::XSectionFrameOriginPick sectionOrigin;
  sectionOrigin.SetControl(control);
  sectionOrigin.Begin();
  clickOrigin();
  ASSERT_TRUE(sectionOrigin.OnPick());
  EXPECT_VEC_NEAR(SectionPos(), (Vec3{2, 1, 0}), 1e-6);

  ksui::FrameAxisFramePick yAxis(ksui::FrameAxis::kY);
  yAxis.SetControl(control);
  yAxis.SetFrame(Frame(other).Get());
  yAxis.Begin();
  clickOrigin();
  EXPECT_FALSE(yAxis.OnPick()) << "the edited frame itself is refused";
  // The same mode goes on with another frame and no second Begin: a refused pick leaves it
  // waiting.
  yAxis.SetFrame(Frame(edited).Get());
  clickOrigin();
  ASSERT_TRUE(yAxis.OnPick());
  EXPECT_VEC_NEAR(Axis(edited, 2), (Vec3{-1, 0, 0}), 1e-6) << "the other frame's Y axis";
}

}  // namespace

