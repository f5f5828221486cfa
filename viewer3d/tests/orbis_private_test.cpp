// IKS_OrbisPrivate on a running control: coordinates, modes, capture,
// markup notices, fonts and colours, the kernel scene and what is not
// built yet.
#include <gtest/gtest.h>

#include "kernel/iscenegraph3.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Nearly all expected values here are exact, so a change to a default, an error code or an event
// order shows up as a failure in one of these tests.
class OrbisPrivate : public OrbisFixture {};

TEST_F(OrbisPrivate, ScreenCoordinatesCountFromTheViewportBottomAndTheWindowCorner) {
  // A window at (100, 200) of the screen whose viewport is 300 high.
  Orbis* control = Start(nullptr, RECT{100, 200, 500, 500});
  // The window's left is 100, its top 200 and its height 300. Point (10, 20) gives x = 100 + 10 =
  // 110, and y = 200 + 300 - 20 = 480, because y counts upwards from the viewport's bottom edge.
  LONG sx = 0, sy = 0;
  ASSERT_EQ(control->GetScreenCoordinates(10, 20, &sx, &sy), S_OK);
  EXPECT_EQ(sx, 110);
  EXPECT_EQ(sy, 480);
  // One missing out pointer is enough for E_POINTER, even though the other is valid.
  EXPECT_EQ(control->GetScreenCoordinates(10, 20, nullptr, &sy), E_POINTER);
  HWND window = nullptr;
  ASSERT_EQ(control->GetWinHandle(&window), S_OK);
  EXPECT_NE(window, nullptr);
}

TEST_F(OrbisPrivate, OpenModeIsNeverNegative) {
  Orbis* control = Start();
  // A negative mode is no error for the caller: the call succeeds and 0 is kept.
  EXPECT_EQ(control->SetOpenMode(-3), S_OK);
  EXPECT_EQ(control->OpenMode(), 0);
  control->SetOpenMode(2);
  EXPECT_EQ(control->OpenMode(), 2);
}

TEST_F(OrbisPrivate, CaptureAsksForTheSinkAndEditingNeedsSpecialCapture) {
  Orbis* control = Start();
  IUnknown* plain = recorder_->Identity();  // neither sink interface
  // An object that lacks the wanted sink interface is refused, while null is accepted by both
  // calls.
  EXPECT_EQ(control->CaptureUserEvents(plain), E_INVALIDARG);
  EXPECT_EQ(control->CaptureKSEvents(plain), E_INVALIDARG);
  EXPECT_EQ(control->CaptureUserEvents(nullptr), S_OK);
  EXPECT_EQ(control->CaptureKSEvents(nullptr), S_OK);

  control->GoInEditing(VARIANT_TRUE);
  // The cursor is worked out again by UpdateCursor, so each change of mode is followed by a call.
  // The point stays at (10, 10) throughout, which leaves the mode as the only reason for a
  // different cursor.
  control->UpdateCursor(10, 10);
  EXPECT_NE(control->CurrentCursor(), orbis3d::OrbisCursor::kMarkup) << "no editing without special capture";
  control->CaptureSpecialEvents(VARIANT_TRUE);
  control->GoInEditing(VARIANT_TRUE);
  control->UpdateCursor(10, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kMarkup);
  control->AbortMarkupEditing();
  control->UpdateCursor(10, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kDefault3D);
  // A count of exactly one also shows that neither entering editing nor the refused attempt before
  // it raised a mouse action event.
  ASSERT_EQ(events.Count(kOrbisEventMouseAction), 1);
  EXPECT_EQ(ks::BstrView(events.events.back().args.at(0).bstrVal), u"MARKUP_ABORTED");
}

TEST_F(OrbisPrivate, NoticesRaiseTheirEventsWithTheirIds) {
  Orbis* control = Start();
  control->MarkupUpdated(7);
  control->PMIUpdated(8);
  control->AnnotationPlaneUpdated(9);
  const std::pair<DISPID, LONG> expected[] = {
      {kOrbisEventUpdateMarkup, 7}, {kOrbisEventUpdatePMI, 8}, {kOrbisEventUpdateAnnotationPlane, 9}};
  // Starting the control may already have raised events, so only the last three are compared. The
  // size check has to stop the test first, because the unsigned subtraction below would wrap with
  // fewer than three. With five events, the indexes read are 2, 3 and 4.
  ASSERT_GE(events.events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& e = events.events[events.events.size() - 3 + i];
    EXPECT_EQ(e.id, expected[i].first);
    EXPECT_EQ(e.args.at(0).lVal, expected[i].second);
  }
}

TEST_F(OrbisPrivate, FontAndColoursAreTheSettingsDefaultsUntilTheStyleSaysOtherwise) {
  Orbis* control = Start();
  ks::Bstr face;
  LONG size = 0;
  // Both flags start as the opposite of what is expected, so an out parameter that is never
  // written fails the test.
  VARIANT_BOOL bold = VARIANT_FALSE, italic = VARIANT_TRUE;
  ASSERT_EQ(control->GetFontProperties(face.Out(), &size, &bold, &italic), S_OK);
  EXPECT_FALSE(face.View().empty());
  EXPECT_EQ(size, -11);  // 8 points at 96 pixels per inch
  EXPECT_EQ(bold, VARIANT_TRUE);
  EXPECT_EQ(italic, VARIANT_FALSE);
  // A style that names only italic also takes the default bold away. The face comes back in lower
  // case, and 10 points give 10 * 96 / 72 = 13.3, so a height of -13.
  control->put_Style(ks::Bstr(u"mkfontface:Courier;mkfontsize:10;mkfontstyle:italic"));
  ASSERT_EQ(control->GetFontProperties(face.Out(), &size, &bold, &italic), S_OK);
  EXPECT_EQ(face.View(), u"courier");
  EXPECT_EQ(size, -13);
  EXPECT_EQ(bold, VARIANT_FALSE);
  EXPECT_EQ(italic, VARIANT_TRUE);

  double c[9] = {};
  ASSERT_EQ(control->GetMkColors(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]), S_OK);
  // The nine values are three colours of red, green and blue, all with the same default. Colour i
  // starts at c[3 * i], so the last one is c[6], c[7] and c[8].
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c[3 * i], 51 / 255.0, 1e-6);
    EXPECT_NEAR(c[3 * i + 1], 76 / 255.0, 1e-6);
    EXPECT_NEAR(c[3 * i + 2], 153 / 255.0, 1e-6);
  }
}

TEST_F(OrbisPrivate, TheInnerSceneIsTheKernelsAndWaitsAtMostThirtySecondsForAnInactiveControl) {
  Orbis* control = Start();
  ks::ComPtr<IUnknown> scene;
  ASSERT_EQ(control->get_InnerSG(scene.Put()), S_OK);
  EXPECT_NE(scene.As<ISceneGraph3>(), nullptr);
  EXPECT_EQ(control->set_InnerSG(scene.Get()), S_OK);

  // The wait is measured on the test clock, which must be in place before the inactive control is
  // asked. The bound is a lower one: the call may not give up before 30000 ticks have passed.
  ks::TestClock& clock = UseTestClock();
  const uint64_t start = clock.Ticks();
  ks::ComPtr<Orbis> inactive = ks::MakeComObject<Orbis>();
  EXPECT_EQ(inactive->get_InnerSG(scene.Put()), E_FAIL);
  // The pointer held the running control's scene until now, so null shows that the failed call
  // left no old scene behind.
  EXPECT_EQ(scene, nullptr);
  EXPECT_GE(clock.Ticks() - start, 30000u);
  EXPECT_EQ(inactive->set_InnerSG(nullptr), E_FAIL);
}

TEST_F(OrbisPrivate, SmallMembersAnswerEarlyAndLateBound) {
  Orbis* control = Start();
  LONG result = 0;
  ks::ComPtr<IUnknown> out;
  EXPECT_EQ(control->UpdateRelativeMarkups(), S_OK) << "no markup graph: nothing to do";
  // The pointer starts out non-null so that the null written by the call can be seen.
  void* world = &result;
  EXPECT_EQ(control->GetAlternateRenderingContext(&world), S_OK);
  EXPECT_EQ(world, nullptr);
  double unit = 0;
  EXPECT_EQ(control->GetUnitMultiplier(&unit), S_OK);
  EXPECT_GT(unit, 0);
  // Late-bound, the same answers.
  DISPID id = 0;
  OLECHAR* name = const_cast<OLECHAR*>(u"SceneCheck2D");
  // The dispid is looked up by name and then passed to Invoke, the way a script would call the
  // method. The argument list is empty because the method is called without arguments.
  ASSERT_EQ(control->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  DISPPARAMS none{};
  VARIANT answer;
  VariantInit(&answer);
  EXPECT_EQ(control->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &answer, nullptr, nullptr), S_OK);
  EXPECT_EQ(answer.vt, VT_BOOL);
  EXPECT_EQ(answer.boolVal, VARIANT_FALSE) << "nothing loaded: not a flat scene";
}

}  // namespace
