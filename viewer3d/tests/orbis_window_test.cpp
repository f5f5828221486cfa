// The control's window: the timer table, resizing, the message map's fixed
// answers, the cursor and the settings text put on a running control.
#include <gtest/gtest.h>

#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Each test starts one or more controls through the shared fixture, drives them with messages,
// timers or site calls, and reads the outcome back from the control's getters, the renderer or the
// window itself. Timer tests call UseTestClock before Start, and Advance then moves the time in
// milliseconds. sites_.back() is the site of the control started last, so a test that uses it must
// not start another control in between.
class OrbisWindow : public OrbisFixture {
 protected:
  HWND WindowOf(Orbis* control) {
    HWND window = nullptr;
    control->GetWindow(&window);
    return window;
  }
  // The flag starts as VARIANT_FALSE, so a renderer call that writes nothing reads as off.
  bool Preference(Orbis* control, RendererPreference preference) {
    VARIANT_BOOL on = VARIANT_FALSE;
    control->Renderer()->GetRendererPreference(preference, &on);
    return on == VARIANT_TRUE;
  }
};

TEST_F(OrbisWindow, EachTimerOfTheTableTicksAsItsRowSaysAndUnknownOnesKeepRunning) {
  UseTestClock();
  Orbis* control = Start();
  HWND window = WindowOf(control);
  Advance(100);  // the post-start tick
  // A timer's id is the control's number plus its offset in the table, so every id below is built
  // from this number.
  const int number = control->ControlNumber();
  struct Case {
    int offset;
    bool keepsRunning;
  };
  const Case cases[] = {
      {1234, true},                                // not an offset of the table
      {orbis3d::kOrbisSpinTimer, true},            // no spin: the timer keeps its period
      {orbis3d::kOrbisMenuCommandTimer, false},
      {orbis3d::kOrbisProgressTimer, false},       // the scene is ready: the load has ended
      {orbis3d::kOrbisPostStartTimer, false},
      {orbis3d::kOrbisHoverTimer, false},
      {orbis3d::kOrbisMenuButtonTimer, false},
      {orbis3d::kOrbisTooltipShowTimer, false},
  };
  for (const Case& c : cases) {
    // With no callback given, the timer arrives at the window as WM_TIMER. A period of 50 and an
    // advance of 50 give one tick.
    SetTimer(window, static_cast<UINT_PTR>(number + c.offset), 50, nullptr);
    Advance(50);
    // KillTimer succeeds only while the timer still exists, so its result shows whether the tick
    // stopped it. The call also clears a timer that kept running before the next row starts its
    // own.
    EXPECT_EQ(KillTimer(window, static_cast<UINT_PTR>(number + c.offset)) != FALSE, c.keepsRunning) << c.offset;
  }
}

TEST_F(OrbisWindow, TheMenuButtonGoesAfterALoadUnlessItIsAlwaysOn) {
  UseTestClock();
  Orbis* always = Start(u"buttonlogo:alwayson");
  Orbis* usual = Start(nullptr, RECT{0, 300, 400, 480});
  EXPECT_TRUE(Preference(always, RendererPreferenceDisplayButtonLogo));
  EXPECT_TRUE(Preference(usual, RendererPreferenceDisplayButtonLogo));
  // Both timers have the same period and tick in the same advance, so the settings text is what
  // makes the two outcomes differ.
  for (Orbis* control : {always, usual})
    SetTimer(WindowOf(control), static_cast<UINT_PTR>(control->ControlNumber() + orbis3d::kOrbisMenuButtonTimer),
             5000, nullptr);
  Advance(5000);
  EXPECT_TRUE(Preference(always, RendererPreferenceDisplayButtonLogo));
  EXPECT_FALSE(Preference(usual, RendererPreferenceDisplayButtonLogo));
}

TEST_F(OrbisWindow, StylePutOnARunningControlSwitchesTheMenuButtonAndReadsBack) {
  Orbis* control = Start();
  // The key is written ButtonLogo here and buttonlogo in the test above, and both take effect:
  // case does not matter.
  ASSERT_EQ(control->put_Style(ks::Bstr(u"ButtonLogo:Off;errorevent:on")), S_OK);
  EXPECT_FALSE(Preference(control, RendererPreferenceDisplayButtonLogo));
  EXPECT_TRUE(control->Events().ErrorEvents());
  ks::Bstr text;
  ASSERT_EQ(control->get_Style(text.Out()), S_OK);
  EXPECT_EQ(text.View(), u"ButtonLogo:Off;errorevent:on") << "the text is kept as given";
  // A container that refuses the change keeps the text unapplied.
  sites_.back()->RefuseEdits({2050});
  // S_FALSE is a success code, so SUCCEEDED would not reveal the refusal. Error events stay on
  // from the first put.
  EXPECT_EQ(control->put_Style(ks::Bstr(u"errorevent:off")), S_FALSE);
  EXPECT_TRUE(control->Events().ErrorEvents());
}

TEST_F(OrbisWindow, PartTooltipsPutBeforeActivationGetTheirWindowWithTheControl) {
  Orbis* control = Start(u"parttooltips:on");
  ASSERT_NE(control->Tooltip().Window(), nullptr);
  // Owned by the control's window, which hands the ownership to its top-level window.
  EXPECT_EQ(GetWindow(control->Tooltip().Window(), GW_OWNER), host_);
  EXPECT_EQ(Start()->Tooltip().Window(), nullptr) << "off unless the settings text turns it on";
}

TEST_F(OrbisWindow, AResizeReachesTheRendererAndLeavesTheWindowWhereItWas) {
  Orbis* control = Start(nullptr, RECT{20, 30, 420, 330});
  // The top left corner stays at 20, 30 while the size shrinks from 400 x 300 to 200 x 100 (220 -
  // 20 and 130 - 30).
  ASSERT_EQ(sites_.back()->Move(RECT{20, 30, 220, 130}), S_OK);
  EXPECT_EQ(control->ClientSize().cx, 200);
  EXPECT_EQ(control->ClientSize().cy, 100);
  LONG width = 0, height = 0;
  control->Renderer()->GetViewportWidth(&width);
  control->Renderer()->GetViewportHeight(&height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  RECT rect{};
  // GetWindowRect answers in screen coordinates, so these values match the site's rectangle only
  // while the host's client area begins at the screen's origin.
  GetWindowRect(WindowOf(control), &rect);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.top, 30);
  EXPECT_TRUE(control->FullRedrawPending());

  ASSERT_EQ(sites_.back()->Move(RECT{20, 30, 20, 30}), S_OK);
  EXPECT_EQ(control->ClientSize().cx, 0) << "a 0 x 0 size is stored too";
}

TEST_F(OrbisWindow, TheBackgroundIsNeverErasedAndTheCursorFollowsTheState) {
  Orbis* control = Start();
  HWND window = WindowOf(control);
  // The answer 1 tells Windows that the background is dealt with. No device context is passed, so
  // the answer cannot depend on drawing.
  EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 0), 1);
  control->UpdateCursor(10, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kDefault3D);
  control->CaptureSpecialEvents(VARIANT_TRUE);
  control->GoInEditing(VARIANT_TRUE);
  // The same point as before, so the switch to the markup cursor comes from the two state changes
  // alone.
  control->UpdateCursor(10, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kMarkup);
  // Editing is still on here, so the position outside the window takes precedence over the state.
  control->UpdateCursor(-4, 10);
  EXPECT_EQ(control->CurrentCursor(), orbis3d::OrbisCursor::kDefault3D) << "outside the client area";
}

}  // namespace
