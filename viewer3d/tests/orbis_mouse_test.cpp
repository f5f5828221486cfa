// The control's mouse through injected input: the action table by names,
// clicks against drags, the button that wins, double clicks, the spin, the
// menu-button zone, the wheel and the arrow keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/modal_script.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/events/orbis_error_codes.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

using orbis_test::OrbisInputFixture;

// Feeds mouse and key messages to a control's window and reads back the input state, the camera,
// the action table, the menus opened and the texts and events sent to the host. The result of the
// last load is shared by the whole process, so SetUp replaces it with 0 and TearDown puts the old
// value back. TakeTexts hands over the texts and empties the list, which is why tests call it once
// before the step they examine. Posted keys and wheel turns wait in the queue until Pump, and
// tests of the spin move time on with Advance.
class OrbisMouse : public OrbisInputFixture {
 protected:
  // Double clicks count only after a load that did not fail.
  void SetUp() override {
    OrbisInputFixture::SetUp();
    // The exchange stores 0 and returns the former value in one step, so no change can slip in
    // between reading and writing.
    lastLoad_ = orbis3d::OrbisProcess::Instance().lastLoadResult.exchange(0);
  }
  void TearDown() override {
    OrbisInputFixture::TearDown();
    // Written after the base has torn down, so whatever the fixture did to the value on the way is
    // overwritten as well.
    orbis3d::OrbisProcess::Instance().lastLoadResult = lastLoad_;
  }
  long lastLoad_ = -1;
  bool SetFunction(Orbis* control, const OLECHAR* button, const OLECHAR* modifier, const OLECHAR* operation) {
    // A refusal is S_OK too, so the answer lies in res. It starts as VARIANT_TRUE, so a refusal
    // that failed to write it would show up as accepted.
    VARIANT_BOOL res = VARIANT_TRUE;
    EXPECT_EQ(control->SetMouseFunction(ks::Bstr(button), ks::Bstr(modifier), ks::Bstr(operation), &res), S_OK);
    return res == VARIANT_TRUE;
  }
  int LeftAction(Orbis* control) {
    // Reads the entry for the left button without a modifier. The start value is -2 because -1 is
    // a real answer, the one stored for NONE.
    INT action = -2;
    control->GetMouseAction(&action);
    return action;
  }
  // The direction the camera looks in: a pan keeps it, a rotation turns it.
  static GP_Vector<double> ViewOf(const GL_Camera& camera) { return camera.GetTarget() - camera.GetEye(); }
};

TEST_F(OrbisMouse, SetMouseFunctionByNames) {
  Orbis* control = StartInput();
  TakeTexts();
  struct Case {
    const OLECHAR *button, *modifier, *operation;
    bool accepted;
    int leftAfter;
    std::vector<ks::wstring> texts;
  };
  // The rows share one control and run in order, so leftAfter carries over: the RIGHT + CTRL row
  // is accepted yet still shows the 2 from the first row, and the refused WHEEL and THUMB rows
  // show the 1 that ZOOM stored.
  const Case cases[] = {
      {u"Left", u"none", u"pan", true, 2, {u"PAN_MODE"}},  // case is ignored
      {u"LEFT", u"META", u"PAN", false, 2, {}},
      {u"LEFT", u"NONE", u"XSECTION", false, 2, {}},  // no cross-section in the scene
      {u"RIGHT", u"CTRL", u"ZOOM", true, 2, {}},      // mode texts only for (left, none)
      {u"LEFT", u"NONE", u"ZOOM", true, 1, {u"ZOOM_MODE"}},
      {u"WHEEL", u"ALT", u"SPIN", false, 1, {}},
      {u"THUMB", u"NONE", u"PAN", false, 1, {}},
      {u"LEFT", u"NONE", u"event", true, 7, {}},
      {u"LEFT", u"NONE", u"NONE", true, -1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetFunction(control, c.button, c.modifier, c.operation), c.accepted) << ks::ToUtf8(c.operation);
    EXPECT_EQ(LeftAction(control), c.leftAfter) << ks::ToUtf8(c.operation);
    EXPECT_EQ(TakeTexts(), c.texts) << ks::ToUtf8(c.operation);
  }
  // With the cross-section on, every entry may take it and says so.
  control->SceneLink()->SetCrossSectionEnabled(true);
  // Here an entry other than (left, none) sends its text, unlike the accepted RIGHT + CTRL zoom in
  // the table.
  EXPECT_TRUE(SetFunction(control, u"MIDDLE", u"SHIFT", u"XSection"));
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"XSECTION_MODE"});
}

TEST_F(OrbisMouse, PlanarViewsStorePanForRotations) {
  Orbis* control = StartInput();
  Camera(control).SetViewType(GL_Camera::kStandard2D);
  TakeTexts();
  EXPECT_TRUE(SetFunction(control, u"LEFT", u"NONE", u"ROTATE"));
  // The request for a rotation is accepted, but both the stored action and the text are those of
  // the pan.
  EXPECT_EQ(LeftAction(control), 2);
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"PAN_MODE"});
  EXPECT_TRUE(SetFunction(control, u"LEFT", u"NONE", u"ZOOM"));
  EXPECT_EQ(LeftAction(control), 1) << "only rotations change";
}

TEST_F(OrbisMouse, InsideABrowserOnlySetMouseActionReachesTheTable) {
  UseTestClock();
  // Has to be set before Start, which is where the new control learns the path it believes it runs
  // under.
  prepare = [](Orbis& c) { c.SetProcessPath(u"/opt/browser/iexplore.exe"); };
  Orbis* control = Start(u"errorevent:on");
  Advance(10);
  ASSERT_TRUE(control->IsInitialized());
  EXPECT_FALSE(SetFunction(control, u"LEFT", u"NONE", u"PAN"));
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{orbis3d::kOrbisErrorInsideBrowser});
  EXPECT_EQ(LeftAction(control), 0);
  VARIANT_BOOL res = VARIANT_FALSE;
  // This member names just an operation; it lands in the left button's entry without a modifier,
  // which goes from 0 to 2.
  ASSERT_EQ(control->SetMouseAction(ks::Bstr(u"PAN"), &res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(LeftAction(control), 2);
  EXPECT_FALSE(SetFunction(control, u"LEFT", u"NONE", u"ZOOM")) << "the flag lasts one call";
}

TEST_F(OrbisMouse, AReleaseWithinFivePixelsIsAClick) {
  Orbis* control = StartInput();
  struct Case {
    // The limit holds for each axis by itself and includes five: (5, -5) is about 7.1 pixels away
    // and still a click, while (6, 0) is not.
    int dx, dy;
    bool click;
  } cases[] = {{0, 0, true}, {5, -5, true}, {6, 0, false}, {0, 6, false}};
  for (const Case& c : cases) {
    const int before = control->Input().clicks;
    LeftDrag({{100, 100}, {100 + c.dx, 100 + c.dy}});
    EXPECT_EQ(control->Input().clicks - before, c.click ? 1 : 0) << c.dx << ", " << c.dy;
    if (c.click) {
      // For the row (5, -5) the release is at y = 95 from the top, so 300 - 95 = 205 is stored.
      EXPECT_EQ(control->Input().lastClickY, 300 - (100 + c.dy)) << "y from the bottom";
    }
    EXPECT_EQ(GetCapture(), nullptr) << "the release lets the mouse go";
  }
}

TEST_F(OrbisMouse, WithLeftAndRightHeldTheLeftActionApplies) {
  Orbis* control = StartInput();
  // Gives the right button a pan while the left keeps its rotation, so the view direction tells
  // which of the two actions ran.
  ASSERT_TRUE(SetFunction(control, u"RIGHT", u"NONE", u"PAN"));
  const GP_Vector<double> before = ViewOf(Camera(control));
  // The right button goes down first, so the left one wins although it comes second.
  Mouse(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON | MK_RBUTTON);
  Mouse(WM_MOUSEMOVE, 130, 100, MK_LBUTTON | MK_RBUTTON);
  const GP_Vector<double> after = ViewOf(Camera(control));
  EXPECT_GT((after - before).Length(), 0.1) << "a rotation turns the view; a pan would not";
  // The key flags tell what is still held after the event: the right button here, nothing at the
  // last release.
  Mouse(WM_LBUTTONUP, 130, 100, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 130, 100);
}

TEST_F(OrbisMouse, AFlickSpinsUntilAPressOrAKeyAndADoubleClickNever) {
  UseTestClock();
  Orbis* control = StartInput();
  // The pointer travels 24 pixels, well past the click limit, and is let go straight after a move,
  // which is what starts the spin.
  LeftDrag({{100, 100}, {112, 100}, {124, 100}});
  ASSERT_TRUE(control->Input().navigation.Spinning());
  const GP_Point<double> eye = Camera(control).GetEye();
  Advance(10);
  EXPECT_FALSE(Camera(control).GetEye().IsEqual(eye)) << "a spin step";
  // A key stops the timer.
  ks::ui::PostKey(window_, 'A');
  Pump();
  // Read after Pump has delivered the key, so spin steps made before the stop are not counted
  // against it.
  const GP_Point<double> stopped = Camera(control).GetEye();
  Advance(50);
  EXPECT_TRUE(Camera(control).GetEye().IsEqual(stopped));
  // Spinning again, then a press ends it.
  Advance(600);
  LeftDrag({{100, 100}, {112, 100}, {124, 100}});
  ASSERT_TRUE(control->Input().navigation.Spinning());
  Mouse(WM_MBUTTONDOWN, 50, 50, MK_MBUTTON);
  EXPECT_FALSE(control->Input().navigation.Spinning());
  Mouse(WM_MBUTTONUP, 50, 50);
  // A double click, then a flicking drag: its release is consumed, no spin.
  Advance(600);
  // Forgets the earlier presses, so the double click is made by the two presses that follow.
  ks::ui::ResetInputState();
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 100, 100);
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);  // arrives as WM_LBUTTONDBLCLK
  EXPECT_TRUE(control->Input().doubleClickConsumed);
  // The last text is still that of the first click's release; the second press added none after
  // it.
  EXPECT_EQ(TakeTexts().back(), u"LEFT_MOUSE_BUTTON_UP") << "doubleclick:on opens the document instead of firing";
  // Covers the same 24 pixels as the drags that spun above, so the difference lies in the consumed
  // double click. The release then clears that flag, leaving the next drag free to spin.
  Mouse(WM_MOUSEMOVE, 112, 100, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 124, 100, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 124, 100);
  EXPECT_FALSE(control->Input().navigation.Spinning());
  EXPECT_FALSE(control->Input().doubleClickConsumed);
}

TEST_F(OrbisMouse, ADoubleClickFiresItsTextWhenItOpensNothing) {
  Orbis* control = StartInput(u"doubleclick:off");
  ks::ui::ResetInputState();
  Mouse(WM_LBUTTONDOWN, 60, 60, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 60, 60);
  // Drops the first click's texts, so the comparison below sees what the second press sends.
  TakeTexts();
  Mouse(WM_LBUTTONDOWN, 60, 60, MK_LBUTTON);
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"LEFT_MOUSE_BUTTON_DBLCLICK"});
  Mouse(WM_LBUTTONUP, 60, 60);
  EXPECT_TRUE(control->Input().buttons == 0);
}

TEST_F(OrbisMouse, TheMenuButtonZoneOpensTheMenuByButtonAndLogoSetting) {
  struct Case {
    const OLECHAR* style;
    UINT press, release;
    WPARAM keys;
    size_t menus;
  };
  // The control is 400 x 300: the release zone is 358 < x < 395, 258 < y < 295.
  const Case cases[] = {
      {u"buttonlogo:on", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 1},
      {u"buttonlogo:off", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0},
      {u"buttonlogo:off", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 1},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so the menu count starts at zero.
    ks::ui::ModalScript script;
    Orbis* control = StartInput(c.style);
    ASSERT_TRUE(SetFunction(control, u"RIGHT", u"NONE", u"PAN")) << "the press itself opens no menu";
    // (370, 270) lies inside the release zone, as 358 < 370 < 395 and 258 < 270 < 295.
    Mouse(c.press, 370, 270, c.keys);
    Mouse(c.release, 370, 270);
    EXPECT_EQ(script.MenuPositions().size(), c.menus) << ks::ToUtf8(c.style) << " " << c.release;
    // The menu positions add up within a row, so an unchanged count after this second drag means
    // that no further menu opened.
    Mouse(c.press, 100, 100, c.keys);
    Mouse(c.release, 100, 100);
    EXPECT_EQ(script.MenuPositions().size(), c.menus) << "outside the zone the drag just ends";
  }
}

TEST_F(OrbisMouse, InsideABrowserALeftReleaseInTheZoneOpensTheStandardMenu) {
  UseTestClock();
  prepare = [](Orbis& c) { c.SetProcessPath(u"/opt/browser/iexplore.exe"); };
  Orbis* control = Start();
  Advance(10);
  ASSERT_TRUE(control->IsInitialized());
  // The tests that begin with StartInput find window_ filled in; this one goes through Start and
  // has to set it, and the focus, before sending input.
  window_ = WindowOf(control);
  SetFocus(window_);
  LONG command = 0;
  ASSERT_EQ(control->AddMenuCommand(ks::Bstr(u"Measure"), 0, &command), S_OK);
  ASSERT_EQ(control->UseShortMenu(VARIANT_TRUE), S_OK);  // forced back to the standard one here
  ks::ui::ModalScript script;
  // The choice has to be scripted before the release, because the menu opens and closes while that
  // message is handled.
  script.ChooseMenuItem(command);
  ks::ui::ResetInputState();
  Mouse(WM_LBUTTONDOWN, 370, 270, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 370, 270);
  ASSERT_EQ(script.MenuPositions().size(), 1u);
  Advance(10);
  EXPECT_EQ(events.Count(kOrbisEventUserDefinedCmd), 1);
  // UseShortMenu turned this flag off, and opening the standard menu overrides it just for the
  // time of the menu.
  EXPECT_FALSE(control->Style().standardMenu) << "the flag is back as it was";
  ks::ui::ResetInputState();
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 100, 100);
  EXPECT_EQ(script.MenuPositions().size(), 1u) << "outside the zone: no menu";
}

TEST_F(OrbisMouse, HoveringTheMenuButtonZoneShowsTheButtonUntilThePointerLeaves) {
  Orbis* control = StartInput(u"buttonlogo:on");
  auto shown = [&] {
    VARIANT_BOOL on = VARIANT_FALSE;
    control->Renderer()->GetRendererPreference(RendererPreferenceDisplayButtonLogo, &on);
    return on == VARIANT_TRUE;
  };
  // Starts from off, so the first check shows that a move elsewhere leaves the button hidden and
  // the second that the hover turned it on.
  control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayButtonLogo);
  Mouse(WM_MOUSEMOVE, 200, 150);
  EXPECT_FALSE(shown());
  Mouse(WM_MOUSEMOVE, 380, 280);  // 358 < x < 398, 258 < y < 295
  EXPECT_TRUE(shown());
  EXPECT_TRUE(control->Input().menuButtonHovered);
  // x = 380 is still within the zone's columns; y = 200 is above its upper limit of 258, so one
  // axis is enough to leave.
  Mouse(WM_MOUSEMOVE, 380, 200);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(control->Input().menuButtonHovered);

  // While markups are edited the moves are the markup graph's.
  ASSERT_TRUE(control->CreateMarkupGraph());
  control->CaptureSpecialEvents(VARIANT_TRUE);
  control->GoInEditing(VARIANT_TRUE);
  Mouse(WM_MOUSEMOVE, 380, 280);
  EXPECT_FALSE(shown());
  // Ending the capture is enough to leave the editing; GoInEditing is not called again. The next
  // move, to (381, 280), is still inside the zone.
  control->CaptureSpecialEvents(VARIANT_FALSE);
  Mouse(WM_MOUSEMOVE, 381, 280);
  EXPECT_TRUE(shown()) << "editing has ended";
}

// The markup graph's own screen note: the pointer over it hovers it, and a
// press and a move on it hand it to the mouse for editing while the camera
// stays.
TEST_F(OrbisMouse, AScreenNoteIsHoveredAndDraggedThroughTheMarkupGraph) {
  Orbis* control = StartInput();
  ASSERT_TRUE(control->CreateMarkupGraph());
  ks::ComPtr<IUnknown> note;
  ASSERT_EQ(control->SceneCreateMarkupXML(ks::Bstr(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"note2d\">"
                                                   u"<ks:POSITION>0.5 0.2</ks:POSITION>"
                                                   u"<ks:TEXT>Hover over this note</ks:TEXT></ks:MARKUP>"),
                                          note.Put()),
            S_OK);
  ASSERT_TRUE(note);
  ASSERT_EQ(control->SceneInsertMarkup(note.Get()), S_OK);
  events.events.clear();  // MarkupComplete's argument: the note, which holds the control
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the note's label takes its place
  std::vector<POINT> over;
  // Probes a grid of 37 rows by 50 columns, 1850 points eight pixels apart. The bound of 400 below
  // means that the note may take up at most about a fifth of them.
  for (int y = 4; y < 300; y += 8)
    for (int x = 4; x < 400; x += 8) {
      Mouse(WM_MOUSEMOVE, x, y);
      if (control->Input().markupHovered) over.push_back(POINT{x, y});
    }
  ASSERT_FALSE(over.empty()) << "the note is under the pointer somewhere";
  EXPECT_LT(over.size(), 400u) << "and only there";
  Mouse(WM_MOUSEMOVE, 2, 2);
  EXPECT_FALSE(control->Input().markupHovered);
  EXPECT_FALSE(control->MarkupEditedByMouse());

  // The points were gathered row by row from the top, so the middle entry comes from a middle row
  // of the note and not from its upper or lower border.
  const POINT at = over[over.size() / 2];
  ks::ui::ResetInputState();
  // The move to (2, 2) ended the hover, so the note has to be hovered again before the press.
  Mouse(WM_MOUSEMOVE, at.x, at.y);
  ASSERT_TRUE(control->Input().markupHovered);
  Mouse(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
  // One pixel is enough to hand the note over, although it is well within the five that still
  // count as a click. The state is checked while the button is down.
  Mouse(WM_MOUSEMOVE, at.x + 1, at.y, MK_LBUTTON);
  EXPECT_TRUE(control->MarkupEditedByMouse()) << "the pressed note follows the mouse";
  EXPECT_FALSE(control->Input().navigation.Moved()) << "the camera stays";
  Mouse(WM_LBUTTONUP, at.x + 1, at.y);
}

TEST_F(OrbisMouse, WithASectionOnAnAltPressDragsThePlaneNotTheCamera) {
  Orbis* control = StartInput();
  control->SceneLink()->SetCrossSectionEnabled(true);
  const GP_Point<double> eye = Camera(control).GetEye();
  TakeTexts();
  // Alt goes down before the press and up after the release, so it is held for the whole drag.
  ks::ui::PostKeyDown(window_, VK_MENU);  // arrives as WM_SYSKEYDOWN
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  EXPECT_TRUE(control->Input().altSectionDrag);
  Mouse(WM_MOUSEMOVE, 140, 100, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 140, 100);
  ks::ui::PostKeyUp(window_, VK_MENU);
  Pump();
  EXPECT_FALSE(control->Input().altSectionDrag);
  EXPECT_TRUE(Camera(control).GetEye().IsEqual(eye));
  // The whole list is compared: the drag sends one text for the section and none for the button's
  // release.
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"XSECTION_CHANGED"});
}

TEST_F(OrbisMouse, TheWheelZoomsAndTellsTheHost) {
  Orbis* control = StartInput();
  const double distance = ViewOf(Camera(control)).Length();
  TakeTexts();
  ks::ui::PostWheel(window_, 100, 100, -1);
  Pump();
  EXPECT_LT(ViewOf(Camera(control)).Length(), distance) << "a notch towards the user dollies in";
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"WHEEL_MOUSE_BUTTON"});
  // With Shift held the wheel rolls the camera.
  const GP_UnitVector<double> up = Camera(control).GetUp();
  // Key down, wheel and key up are queued together and handled in that order by the one Pump, so
  // Shift is down when the wheel message arrives.
  ks::ui::PostKeyDown(window_, VK_SHIFT);
  ks::ui::PostWheel(window_, 100, 100, 1);
  ks::ui::PostKeyUp(window_, VK_SHIFT);
  Pump();
  EXPECT_FALSE(Camera(control).GetUp() == up);
}

TEST_F(OrbisMouse, ArrowKeysOrbitAndCtrlDollies) {
  Orbis* control = StartInput();
  const GP_Point<double> eye = Camera(control).GetEye();
  const double distance = ViewOf(Camera(control)).Length();
  ks::ui::PostKey(window_, VK_LEFT);
  Pump();
  EXPECT_FALSE(Camera(control).GetEye().IsEqual(eye));
  // The eye has moved but its distance to the target has not, which tells an orbit from a dolly or
  // a pan of the eye alone.
  EXPECT_NEAR(ViewOf(Camera(control)).Length(), distance, 1e-9) << "an orbit keeps the distance";
  ks::ui::PostKeyDown(window_, VK_CONTROL);
  ks::ui::PostKey(window_, VK_UP);
  ks::ui::PostKeyUp(window_, VK_CONTROL);
  Pump();
  EXPECT_GT(ViewOf(Camera(control)).Length(), distance) << "Ctrl + up dollies out";
}

TEST_F(OrbisMouse, ARightClickOnAPartNamesItWithRightClickEventsOn) {
  Orbis* control = StartInput(u"rclickevents:on");
  ASSERT_GE(LoadBox(control), 0);
  Mouse(WM_RBUTTONDOWN, 200, 150, MK_RBUTTON);  // the middle of the box
  Mouse(WM_RBUTTONUP, 200, 150);
  ASSERT_EQ(events.Count(kOrbisEventRClickOnPart), 1);
  ASSERT_EQ(events.Count(kOrbisEventRClickOnPartElement), 1);
  // A hit replaces the plain right-click event with the part events; it does not come on top of
  // them.
  EXPECT_EQ(events.Count(kOrbisEventRClick), 0);
  // The counts asserted above make sure that both branches run; without them an empty list would
  // pass unnoticed.
  for (const auto& e : events.events) {
    if (e.id == kOrbisEventRClickOnPart) {
      EXPECT_GT(e.args.at(0).lVal, 0) << "the part instance's node";
    }
    if (e.id == kOrbisEventRClickOnPartElement) {
      EXPECT_FALSE(ks::BstrView(e.args.at(0).bstrVal).empty()) << "its GUID";
      EXPECT_EQ(e.args.at(1).lVal, 0) << "elements count only when selected by element";
    }
  }
}

TEST_F(OrbisMouse, RightClickEventsPickTheSceneInsteadOfTheMenu) {
  ks::ui::ModalScript script;
  StartInput(u"rclickevents:on");
  TakeTexts();
  // No model has been loaded, so the pick at (5, 5) finds nothing, and the plain event is sent
  // together with the button text.
  Mouse(WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 5, 5);
  EXPECT_EQ(events.Count(kOrbisEventRClick), 1) << "nothing under the pointer";
  EXPECT_EQ(events.Count(kOrbisEventRClickOnPart), 0);
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"RIGHT_MOUSE_BUTTON_UP"});
  EXPECT_TRUE(script.MenuPositions().empty());
}

}  // namespace
