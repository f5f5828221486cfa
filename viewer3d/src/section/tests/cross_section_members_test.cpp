// The section plane's members on the control with the kernel's box
// (4 x 2 x 1 at the origin): the switches and their flags, the plane set
// and read in world and frame coordinates, the refusals that keep NaN out
// of the kernel and the flip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

// Drives the control's section members the way a script would and reads the outcome back through
// the getters, the scene link or the navigation map. Except for the inactive case, each test
// starts from a control with the box loaded and the announcements of that loading already taken,
// so the texts it counts come from its own calls. Setters are often called without checking their
// result: what counts is the state read afterwards.
class XSectionMembers : public orbis_test::OrbisInputFixture {
 protected:
  // The load is checked with EXPECT because gtest's ASSERT macros need a function returning void,
  // and this one returns the control.
  Orbis* StartWithBox() {
    Orbis* control = StartInput();
    boxId_ = LoadBox(control);
    EXPECT_GE(boxId_, 0);
    TakeTexts();
    return control;
  }
  int boxId_ = -1;
  // Takes the getter as a member pointer, so position and direction share one path. The object
  // returned for a direction must therefore answer IKS_Point too.
  static void Read(Orbis* control, HRESULT (STDMETHODCALLTYPE Orbis::*get)(IUnknown**), double out[3]) {
    ks::ComPtr<IUnknown> object;
    ASSERT_EQ((control->*get)(object.Put()), S_OK);
    ks::ComPtr<IKS_Point> point = object.As<IKS_Point>();
    ASSERT_TRUE(point);
    point->get_x(&out[0]), point->get_y(&out[1]), point->get_z(&out[2]);
  }
  static void ExpectNear(const double got[3], double x, double y, double z) {
    EXPECT_NEAR(got[0], x, 1e-9);
    EXPECT_NEAR(got[1], y, 1e-9);
    EXPECT_NEAR(got[2], z, 1e-9);
  }
};

TEST_F(XSectionMembers, AnInactiveControlAnswersZero) {
  ks::ComPtr<Orbis> inactive = ks::MakeComObject<Orbis>();
  VARIANT_BOOL flag = VARIANT_TRUE;
  for (auto get : {&Orbis::SceneGetXSectionEnabled, &Orbis::SceneGetXSectionHandler, &Orbis::SceneGetXSectionCapping,
                   &Orbis::SceneGetXSectionPlaneDrawing, &Orbis::SceneGetXSectionProfileVisible}) {
    // Reset before each getter, so a getter that returns S_OK without writing the flag fails the
    // next check.
    flag = VARIANT_TRUE;
    EXPECT_EQ((inactive.Get()->*get)(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
  }
  double length = 1;
  EXPECT_EQ(inactive->SceneGetXSectionLength(&length), S_OK);
  EXPECT_EQ(length, 0.0);
  ks::ComPtr<IUnknown> point;
  // Success with a null object: a caller has to test the pointer as well as the result.
  EXPECT_EQ(inactive->SceneGetXSectionPos(point.Put()), S_OK);
  EXPECT_FALSE(point);
  EXPECT_EQ(inactive->SceneGetXSectionLength(nullptr), E_POINTER);
}

TEST_F(XSectionMembers, OnlyMinusOneSwitchesOnButTheKernelGetsTheValue) {
  Orbis* control = StartWithBox();
  ASSERT_EQ(control->SceneEnableXSection(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(control->SectionSwitchedOn());
  // Taking the texts here also empties the record, so the later count of XSECTION_DISABLED sees
  // just the second switch.
  std::vector<ks::wstring> texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"XSECTION_ENABLED"), 1);
  VARIANT_BOOL flag = VARIANT_FALSE;
  control->SceneGetXSectionEnabled(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);

  // VARIANT_TRUE is -1, so 1 is nonzero yet not a COM true.
  control->SceneEnableXSection(static_cast<VARIANT_BOOL>(1));
  EXPECT_FALSE(control->SectionSwitchedOn()) << "1 takes the off branch";
  EXPECT_FALSE(control->SceneLink()->IsCrossSectionEnabled()) << "the link reads 1 as off too";
  texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"XSECTION_DISABLED"), 1);
}

TEST_F(XSectionMembers, SwitchingOffTurnsTheSectionDragIntoRotate) {
  Orbis* control = StartWithBox();
  control->SceneEnableXSection(VARIANT_TRUE);
  // Bound while the section is on; the switch-off below must rewrite this entry, or the left
  // button would keep dragging a section that is off.
  control->Input().navigation.SetAction(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone,
                                        kOxActionXSection);
  control->SceneEnableXSection(VARIANT_FALSE);
  EXPECT_EQ(control->Input().navigation.Map().Entry(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone),
            kOxActionRotate);
}

TEST_F(XSectionMembers, FlagsAreTrueOnlyForMinusOne) {
  Orbis* control = StartWithBox();
  VARIANT_BOOL flag = VARIANT_TRUE;
  control->SceneEnableXSectionPlaneDrawing(static_cast<VARIANT_BOOL>(1));
  control->SceneGetXSectionPlaneDrawing(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  control->SceneEnableXSectionPlaneDrawing(VARIANT_TRUE);
  control->SceneGetXSectionPlaneDrawing(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  control->SceneEnableXSectionCapping(static_cast<VARIANT_BOOL>(1));
  control->SceneGetXSectionCapping(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  control->SceneEnableXSectionCapping(VARIANT_TRUE);
  control->SceneGetXSectionCapping(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  const std::vector<ks::wstring> texts = TakeTexts();
  // Four switch calls, two announcements in total; the count doesn't tell which calls sent them.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"XSECTION_CHANGED"), 2);
}

TEST_F(XSectionMembers, ThePlaneIsSetAndReadNormalised) {
  Orbis* control = StartWithBox();
  control->SceneSetXSectionPos(0.25, 0, 0);
  // Length 2 on purpose: (0, 0, 2) has to read back as (0, 0, 1).
  control->SceneSetXSectionDir(0, 0, 2);
  double pos[3], dir[3];
  Read(control, &Orbis::SceneGetXSectionPos, pos);
  Read(control, &Orbis::SceneGetXSectionDir, dir);
  ExpectNear(pos, 0.25, 0, 0);
  ExpectNear(dir, 0, 0, 1);
  const std::vector<ks::wstring> texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"XSECTION_CHANGED"), 2);
}

TEST_F(XSectionMembers, ZeroAndNonFiniteValuesChangeNothing) {
  Orbis* control = StartWithBox();
  // A valid plane set first, so a refused call can be told from one that resets the plane.
  control->SceneSetXSectionPos(0.25, 0, 0);
  control->SceneSetXSectionDir(0, 1, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  control->SceneSetXSectionDir(0, 0, 0);
  control->SceneSetXSectionDir(nan, 0, 1);
  // Squaring 1e300 gives 1e600, beyond the double range of about 1.8e308, so checking each
  // component alone would let this through.
  control->SceneSetXSectionDir(1e300, 1e300, 0);  // finite, but its length is not
  control->SceneSetXSectionPos(inf, 0, 0);
  double pos[3], dir[3];
  Read(control, &Orbis::SceneGetXSectionPos, pos);
  Read(control, &Orbis::SceneGetXSectionDir, dir);
  ExpectNear(pos, 0.25, 0, 0);
  ExpectNear(dir, 0, 1, 0);
}

TEST_F(XSectionMembers, RelativeFormsWithoutAFrameAreTheAbsoluteOnes) {
  Orbis* control = StartWithBox();
  // With a null frame the numbers count as world coordinates, and the direction is still
  // normalised: (0, 0, 3) reads back as (0, 0, 1).
  control->SceneSetRelXSectionPos(1, 0, 0, nullptr);
  control->SceneSetRelXSectionDir(0, 0, 3, nullptr);
  double pos[3], dir[3];
  Read(control, &Orbis::SceneGetXSectionPos, pos);
  Read(control, &Orbis::SceneGetXSectionDir, dir);
  ExpectNear(pos, 1, 0, 0);
  ExpectNear(dir, 0, 0, 1);
}

TEST_F(XSectionMembers, FlipNeedsTheSectionAndTheWidget) {
  Orbis* control = StartWithBox();
  control->SceneSetXSectionDir(0, 0, 1);
  // Must leave the direction at +z, which the read below confirms before anything is switched on.
  control->SceneXSectionFlip();  // section off
  double dir[3];
  Read(control, &Orbis::SceneGetXSectionDir, dir);
  ExpectNear(dir, 0, 0, 1);
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneEnableXSectionHandler(VARIANT_TRUE);
  control->SceneXSectionFlip();
  Read(control, &Orbis::SceneGetXSectionDir, dir);
  ExpectNear(dir, 0, 0, -1);
}

}  // namespace
