// The view navigator: the action table and its names, drags and the wheel
// on the camera, and a plain click that follows a markup's link.
#include "viewer2d/src/modes/plv_view_navigator.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/tests/input_host.h"

namespace plover_test {
namespace {

using Events = std::vector<std::u16string>;
using plover::PlvViewNavigator;

// Starts each test from the same camera state, so expected values can be worked from known
// numbers: a Dpm of 2, no rotation and the position 100, 100.
class PlvNavigatorTest : public InputHost {
 protected:
  void SetUp() override {
    InputHost::SetUp();
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(2);
    camera.SetAngle(0);
    camera.SetPosition(100, 100);
    // Comes after the three setters, so the view matrix is built from the values just set.
    camera.ComputeViewMatrix();
  }
  plover::PlvCamera& Camera() { return control_->Camera(); }
  std::u16string MouseActionName() {
    ks::Bstr name;
    EXPECT_EQ(control_->GetMouseAction(name.Out()), S_OK);
    return name.Str();
  }
  // The call answers S_OK even for a name it refuses; the VARIANT_BOOL tells whether the name was
  // taken, and that is what this returns.
  bool SetMouseAction(const char16_t* name) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(control_->SetMouseAction(ks::Bstr(name), &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
};

TEST_F(PlvNavigatorTest, TheDefaultTableAndTheCellsOfAState) {
  PlvViewNavigator& n = control_->Navigator();
  // Both inputs are bit masks. Buttons 3 is 1 and 2 held together and pans as either does alone.
  // Modifiers 5 is 1 and 4 together, and 1 wins: the answer is kZoom, not the kRotate of 4 alone.
  // With no button down the answer is kNone, with or without a modifier.
  struct Case {
    uint32_t buttons, modifiers;
    int32_t action;
  } cases[] = {
      {1, 0, PlvViewNavigator::kPan},  {1, 1, PlvViewNavigator::kZoom}, {1, 5, PlvViewNavigator::kZoom},
      {1, 2, PlvViewNavigator::kNone}, {1, 4, PlvViewNavigator::kRotate}, {2, 0, PlvViewNavigator::kPan},
      {3, 0, PlvViewNavigator::kPan},  {4, 0, PlvViewNavigator::kMenu}, {2, 1, PlvViewNavigator::kNone},
      {0, 0, PlvViewNavigator::kNone}, {0, 1, PlvViewNavigator::kNone},
  };
  for (const Case& c : cases) {
    plover::PlvMouseState s;
    s.buttons = c.buttons;
    s.modifiers = c.modifiers;
    EXPECT_EQ(n.GetAction(s), c.action) << "buttons " << c.buttons << " modifiers " << c.modifiers;
  }
  // The wheel has a column of its own in the same table. Its modifier cell 1 rotates, where the
  // left button's cell 1 zooms.
  EXPECT_EQ(n.ActionAt(PlvViewNavigator::kWheelColumn, 0), PlvViewNavigator::kZoom);
  EXPECT_EQ(n.ActionAt(PlvViewNavigator::kWheelColumn, 1), PlvViewNavigator::kRotate);
}

TEST_F(PlvNavigatorTest, SetActionRefusesCellsOutsideTheTableAndAnnouncesOnlyThePlainLeftButton) {
  PlvViewNavigator& n = control_->Navigator();
  // Columns and modifier cells run from 0 to 3, so 4 is the first index refused in either place.
  // An action of 5 is refused too.
  EXPECT_FALSE(n.SetAction(4, 0, 0));
  EXPECT_FALSE(n.SetAction(0, 4, 0));
  EXPECT_FALSE(n.SetAction(0, 0, 5));
  EXPECT_FALSE(n.SetAction(-1, 0, 0)) << "no cell before the table";
  EXPECT_TRUE(n.SetAction(0, 1, 2));
  EXPECT_EQ(TakeEvents(), Events{}) << "left with Ctrl is not announced";
  // Cell 0, 0 is the one whose changes are announced, but -7 has no mode to announce: it is stored
  // and no event follows.
  EXPECT_TRUE(n.SetAction(0, 0, -7));
  EXPECT_EQ(n.ActionAt(0, 0), -7);
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_EQ(MouseActionName(), u"") << "an action outside the names";
}

TEST_F(PlvNavigatorTest, MouseActionNamesAreExactAndAnnounceTheirMode) {
  EXPECT_EQ(MouseActionName(), u"PAN");
  EXPECT_TRUE(SetMouseAction(u"ROTATE"));
  // TakeEvents also empties the list, so each expectation covers just the steps since the previous
  // call.
  EXPECT_EQ(TakeEvents(), Events{u"MouseAction ROTATE_MODE"});
  EXPECT_EQ(MouseActionName(), u"ROTATE");
  EXPECT_FALSE(SetMouseAction(u"zoom"));
  EXPECT_EQ(MouseActionName(), u"ROTATE") << "a name in another case changes nothing";
  // NONE is an accepted name and clears the cell, yet raises no event, unlike the names in the
  // loop below.
  EXPECT_TRUE(SetMouseAction(u"NONE"));
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_EQ(control_->Navigator().ActionAt(0, 0), PlvViewNavigator::kNone);
  for (const char16_t* name : {u"ZOOM", u"PAN", u"MENU", u"EVENT"}) {
    EXPECT_TRUE(SetMouseAction(name));
    EXPECT_EQ(MouseActionName(), name);
  }
  // The loop takes no events, so this one check covers all four names and their order.
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction ZOOM_MODE", u"MouseAction PAN_MODE", u"MouseAction MENU_MODE",
                                  u"MouseAction EVENT_MODE"}));
}

TEST_F(PlvNavigatorTest, AngleAtIsClockwiseFromTheWindowCentre) {
  const PlvViewNavigator& n = control_->Navigator();
  const int cx = kWidth / 2, cy = kHeight / 2;
  // Window y grows downwards, which is why a point below the centre is at +90 and one above at
  // -90. Up and to the left by 50 each gives -135.
  struct Case {
    int x, y;
    float degrees;
  } cases[] = {{cx + 50, cy, 0}, {cx, cy + 50, 90}, {cx, cy - 50, -90}, {cx + 50, cy + 50, 45}, {cx - 50, cy - 50, -135}};
  for (const Case& c : cases) EXPECT_NEAR(n.AngleAt(c.x, c.y), c.degrees, 1e-3f) << c.x << "," << c.y;
  // Straight left may come out as 180 or -180, which are the same direction, so the sign is
  // dropped.
  EXPECT_NEAR(std::fabs(n.AngleAt(cx - 50, cy)), 180.0f, 1e-3f);
}

TEST_F(PlvNavigatorTest, ZoomDragsScaleByTheMovesAndCtrlWinsOverAlt) {
  const float dpm = Camera().Dpm();
  HoldKey(VK_CONTROL);
  HoldKey(VK_MENU);
  Mouse(WM_MOUSEMOVE, 300, 100);
  // The factor of a step fits 1 + pixels / 100: 50 down gives 1.5, taking the Dpm from 2 to 3. The
  // second drag covers the same 50 pixels as two steps of 25, so it multiplies by 1.25 twice,
  // 1.5625 in all, and ends at 4.6875.
  LeftDrag({{300, 100}, {300, 150}}, MK_CONTROL);
  EXPECT_NEAR(Camera().Dpm(), dpm * 1.5f, 1e-4f) << "50 pixels down in one step";
  LeftDrag({{300, 100}, {300, 125}, {300, 150}}, MK_CONTROL);
  EXPECT_NEAR(Camera().Dpm(), dpm * 1.5f * 1.25f * 1.25f, 1e-3f) << "the product of the steps";
  DropKey(VK_MENU);
  DropKey(VK_CONTROL);
}

TEST_F(PlvNavigatorTest, APlainDragPansAndShiftDragsDoNothing) {
  // The paper point under the press is noted first; after a pan of 40, 30 the same paper point
  // must be found under the release.
  const Gdiplus::PointF before = Camera().ScreenPointToPaper(300, 200);
  LeftDrag({{300, 200}, {340, 230}});
  const Gdiplus::PointF after = Camera().ScreenPointToPaper(340, 230);
  EXPECT_NEAR(after.X, before.X, 1e-3f) << "the page point stays under the pointer";
  EXPECT_NEAR(after.Y, before.Y, 1e-3f);
  HoldKey(VK_SHIFT);
  Mouse(WM_MOUSEMOVE, 300, 200, MK_SHIFT);
  // Read after the pan above, which has already moved the camera, so the comparison covers the
  // Shift drag alone.
  const Gdiplus::PointF position = Camera().GetPosition();
  const float dpm = Camera().Dpm();
  LeftDrag({{300, 200}, {360, 260}}, MK_SHIFT);
  EXPECT_EQ(Camera().GetPosition().X, position.X);
  EXPECT_EQ(Camera().Dpm(), dpm);
  DropKey(VK_SHIFT);
}

TEST_F(PlvNavigatorTest, RotateDragsTurnAboutTheWindowCentre) {
  ASSERT_TRUE(SetMouseAction(u"ROTATE"));
  const int cx = kWidth / 2, cy = kHeight / 2;
  // The press is at 0 degrees from the centre and the release at 90, so the camera turns by the
  // difference from its starting angle of 0.
  LeftDrag({{cx + 100, cy}, {cx, cy + 100}});
  EXPECT_NEAR(Camera().Angle(), 90.0f, 1e-3f);
}

TEST_F(PlvNavigatorTest, AWheelNotchZoomsOutWithCtrlRotatesAndWithShiftDoesNothing) {
  const float dpm = Camera().Dpm();
  Wheel(1);
  EXPECT_NEAR(Camera().Dpm(), dpm * 0.96f, 1e-5f);
  HoldKey(VK_CONTROL);
  Wheel(1);
  // The expected -2 degrees goes through the camera's own normalising, so the test does not depend
  // on the range in which angles are kept.
  EXPECT_NEAR(Camera().Angle(), plover::PlvCamera::NormaliseAngle(-2.0f), 1e-4f);
  DropKey(VK_CONTROL);
  HoldKey(VK_SHIFT);
  // The navigator is called directly here because the return value is what shows that Shift leaves
  // the wheel unhandled.
  plover::PlvMouseState s;
  s.modifiers = plover::kPlvShift;
  s.wheel = 2;
  EXPECT_FALSE(control_->Navigator().OnMouseWheel(s));
  DropKey(VK_SHIFT);
}

class PlvNavigatorLinkTest : public PlvNavigatorTest {
 protected:
  void SetUp() override {
    PlvNavigatorTest::SetUp();
    page_ = ShowPage();
    const std::u16string xml =
        u"<ks:MARKUP xmlns:ks='urn:k' TYPE='TextMarkup'><ks:TEXT SIZE='12'>x</ks:TEXT>"
        u"<ks:POINTS><ks:PT>40 40</ks:PT><ks:PT>80 60</ks:PT></ks:POINTS></ks:MARKUP>";
    ks::ComPtr<IPlvMarkups> markups;
    page_->get_Markups(markups.Put());
    ks::ComPtr<IDispatch> read;
    ASSERT_EQ(control_->CreateMarkupXMLText(ks::Bstr(ks::wstring_view(xml)), read.Put()), S_OK);
    markup_ = plover::PlvQuery<IPlvMarkup>(read.Get());
    ASSERT_TRUE(markup_);
    markup_->SetHREF(ks::Bstr(u"[page:2]"));
    ASSERT_EQ(markups->Add(plover::PlvDispatchVariant(read.Get())), S_OK);
    Pump();
    // Drops the events raised while the page and markup were made, so a test sees only its own.
    TakeEvents();
    // 60, 50 is the middle of the markup's corners 40, 40 and 80, 60.
    on_ = WindowOf(60, 50);
    // Without this check, a markup that cannot be picked would show up later as a link that is not
    // followed.
    ASSERT_EQ(control_->PickMarkup(on_.x, on_.y).Get(), markup_.Get());
  }
  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IPlvMarkup> markup_;
  POINT on_{};
};

TEST_F(PlvNavigatorLinkTest, AClickOnALinkedMarkupFollowsItAndADragOnlyRepaints) {
  Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 5, 5);
  Mouse(WM_MOUSEMOVE, on_.x, on_.y);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND)) << "a resting pointer over a link";
  Mouse(WM_LBUTTONDOWN, on_.x, on_.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, on_.x, on_.y);
  EXPECT_EQ(TakeEvents(), Events{u"OnBeforeNavigate [page:2] ?"});
  // The drag starts 20 pixels left of the point and releases exactly on it, so only the movement
  // tells it from the click above.
  LeftDrag({{on_.x - 20, on_.y}, {on_.x, on_.y}});
  EXPECT_EQ(TakeEvents(), Events{}) << "a pan that ends on the link does not follow it";
}

}  // namespace
}  // namespace plover_test
