// The input routing: the mouse record the control fills, the texts and
// events of each row by selection mode, the skipped paint, and the window
// messages of the control's own map.
#include "viewer2d/tests/input_host.h"

namespace plover_test {
namespace {

using Events = std::vector<std::u16string>;

class PlvRoutingTest : public InputHost {};

TEST_F(PlvRoutingTest, TheMouseRecordKeepsSignedPointsButtonsAndTheWheelOverFifty) {
  // The coordinates are signed 16-bit halves: 0xFFFB is -5 and 0x8000 is -32768. Read as unsigned
  // they would be 65531 and 32768, which breaks drags that leave the window to the left or the
  // top.
  PostMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFB, 0x8000));
  Pump();
  EXPECT_EQ(control_->MouseState().x, -5);
  EXPECT_EQ(control_->MouseState().y, -32768);
  Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  EXPECT_EQ(control_->MouseState().buttons, plover::kPlvLeftButton);
  Mouse(WM_MBUTTONDOWN, 10, 10, MK_LBUTTON | MK_MBUTTON);
  EXPECT_EQ(control_->MouseState().buttons, plover::kPlvLeftButton | plover::kPlvMiddleButton);
  Mouse(WM_RBUTTONDOWN, 10, 10, MK_LBUTTON | MK_MBUTTON | MK_RBUTTON);
  EXPECT_EQ(control_->MouseState().buttons, plover::kPlvLeftButton) << "a right press clears the middle bit";
  Mouse(WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(control_->MouseState().buttons, 0u);
  struct Case {
    SHORT delta;
    int32_t wheel;
  };
  // The delta is divided by 50 and cut towards zero: 120 gives 2, 40 gives 0, and -99 gives -1
  // where rounding down would give -2.
  for (const Case c : {Case{120, 2}, Case{-120, -2}, Case{40, 0}, Case{-99, -1}, Case{240, 4}}) {
    // The cast to WORD keeps the sign bits inside the upper half; -120 travels as 0xFF88.
    PostMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(100, 100));
    Pump();
    EXPECT_EQ(control_->MouseState().wheel, c.wheel) << c.delta;
  }
}

TEST_F(PlvRoutingTest, ModifiersAreSampledOnMovesWheelsAndCharactersOnly) {
  HoldKey(VK_CONTROL);
  // The message itself carries MK_CONTROL, yet the record stays at 0: the control does not take
  // its modifiers from the flags of a press.
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(control_->MouseState().modifiers, 0u) << "a press sees the keys of the last move";
  Mouse(WM_MOUSEMOVE, 21, 20, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(control_->MouseState().modifiers, plover::kPlvCtrl);
  HoldKey(VK_SHIFT);
  // Shift is down by now, but a release does not sample the keys, so Ctrl from the last move
  // remains until the wheel turns.
  Mouse(WM_LBUTTONUP, 21, 20, MK_CONTROL | MK_SHIFT);
  EXPECT_EQ(control_->MouseState().modifiers, plover::kPlvCtrl);
  Wheel(1);
  EXPECT_EQ(control_->MouseState().modifiers, plover::kPlvCtrl | plover::kPlvShift);
  DropKey(VK_CONTROL);
  DropKey(VK_SHIFT);
  HoldKey(VK_MENU);
  PostMessageW(window_, WM_CHAR, 'a', 0);
  Pump();
  EXPECT_EQ(control_->MouseState().modifiers, plover::kPlvAlt);
  // Key state can outlast the test, so it is released here.
  DropKey(VK_MENU);
}

// Each button's press and release in each mode, with the events on the way
// (no handler takes them on an empty control).
TEST_F(PlvRoutingTest, EachRowFiresItsTextsByMode) {
  struct Row {
    LONG mode;
    UINT press, release;
    WPARAM keys;
    Events onPress, onRelease;
  };
  // The right button is uneven across modes. In modes 0 and 4 the press is silent and the release
  // fires its text; in mode 1 the press fires and the release gives just the RClick; mode 2 has
  // both. The left and middle buttons are silent in the view mode.
  const Row rows[] = {
      {0, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, {}, {}},
      {4, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, {}, {}},
      {1, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
       {u"MouseAction LEFT_MOUSE_BUTTON_DOWN"}, {u"MouseAction LEFT_MOUSE_BUTTON_UP"}},
      {2, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
       {u"MouseAction LEFT_MOUSE_BUTTON_DOWN"}, {u"MouseAction LEFT_MOUSE_BUTTON_UP"}},
      {0, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, {}, {}},
      {1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON,
       {u"MouseAction MIDDLE_MOUSE_BUTTON_DOWN"}, {u"MouseAction MIDDLE_MOUSE_BUTTON_UP"}},
      {2, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON,
       {u"MouseAction MIDDLE_MOUSE_BUTTON_DOWN"}, {u"MouseAction MIDDLE_MOUSE_BUTTON_UP"}},
      {0, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, {}, {u"MouseAction RIGHT_MOUSE_BUTTON_UP", u"RClick 30 40"}},
      {4, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, {}, {u"MouseAction RIGHT_MOUSE_BUTTON_UP", u"RClick 30 40"}},
      {1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, {u"MouseAction RIGHT_MOUSE_BUTTON_DOWN"}, {u"RClick 30 40"}},
      {2, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON,
       {u"MouseAction RIGHT_MOUSE_BUTTON_DOWN"}, {u"MouseAction RIGHT_MOUSE_BUTTON_UP", u"RClick 30 40"}},
  };
  for (const Row& row : rows) {
    control_->put_SelectionMode(row.mode);
    // Throws away what the mode change fired, so the next reading holds the press alone.
    TakeEvents();
    Mouse(row.press, 30, 40, row.keys);
    EXPECT_EQ(TakeEvents(), row.onPress) << "mode " << row.mode << " message " << row.press;
    Mouse(row.release, 30, 40);
    EXPECT_EQ(TakeEvents(), row.onRelease) << "mode " << row.mode << " message " << row.release;
  }
}

TEST_F(PlvRoutingTest, NoRClickWhileADocumentLoads) {
  // Loading holds back the RClick alone; the release text still fires.
  control_->SetLoading(true);
  Mouse(WM_RBUTTONDOWN, 30, 40, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 30, 40);
  EXPECT_EQ(TakeEvents(), Events{u"MouseAction RIGHT_MOUSE_BUTTON_UP"});
  control_->SetLoading(false);
}

TEST_F(PlvRoutingTest, ADoubleClickInTheViewModeAnnouncesItself) {
  // The messages are queued together and then pumped, so the second press follows at the same
  // point within the double-click time. The single press and release fire nothing in this mode,
  // which leaves one event.
  ks::ui::PostMouse(window_, WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
  ks::ui::PostMouse(window_, WM_LBUTTONUP, 50, 50, 0);
  ks::ui::PostMouse(window_, WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
  Pump();
  EXPECT_EQ(TakeEvents(), Events{u"MouseAction LEFT_MOUSE_BUTTON_DBLCLICK"});
}

TEST_F(PlvRoutingTest, ALeftClickNoHandlerTakesSkipsTheNextPaintUntilShownAgain) {
  ShowPage();
  UpdateWindow(window_);
  const COLORREF painted = Pixel(5, 5);
  Mouse(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 300, 200);
  // The odd colour serves as a marker. A paint that draws would cover it, so finding it afterwards
  // proves that the paint was skipped.
  Poke(5, 5, RGB(1, 2, 3));
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  EXPECT_EQ(Pixel(5, 5), RGB(1, 2, 3)) << "the paint after the click draws nothing";
  SendMessageW(window_, WM_SHOWWINDOW, TRUE, 0);
  EXPECT_EQ(Pixel(5, 5), painted) << "showing the window paints again";
  // A second click sets the skip again, so the size message has something to clear.
  Mouse(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 300, 200);
  SendMessageW(window_, WM_SIZE, 0, MAKELPARAM(kWidth, kHeight));
  // The marker goes in after the size message, so the paint requested below has to be the one that
  // removes it.
  Poke(5, 5, RGB(1, 2, 3));
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  EXPECT_EQ(Pixel(5, 5), painted) << "a size message clears the skip too";
}

TEST_F(PlvRoutingTest, TheRulerFollowsThePointerInTheMarkupModeAndTheLeftButtonInEveryMode) {
  plover::PlvRuler& ruler = control_->Ruler();
  Mouse(WM_MOUSEMOVE, 70, 80);
  EXPECT_EQ(ruler.cursorX, 0.0f) << "the view mode leaves the ruler's cursor";
  control_->put_SelectionMode(2);
  Mouse(WM_MOUSEMOVE, 71, 81);
  EXPECT_EQ(ruler.cursorX, 71.0f);
  EXPECT_EQ(ruler.cursorY, 81.0f);
  // Modes 0 and 4 are included although a left press fires no event there: the ruler must hear of
  // the button all the same.
  for (LONG mode : {0, 1, 2, 4}) {
    control_->put_SelectionMode(mode);
    Mouse(WM_LBUTTONDOWN, 71, 81, MK_LBUTTON);
    EXPECT_TRUE(ruler.leftButtonDown) << mode;
    Mouse(WM_LBUTTONUP, 71, 81);
    EXPECT_FALSE(ruler.leftButtonDown) << mode;
  }
}

TEST_F(PlvRoutingTest, TheMessageMapErasesNothingAndKillsUnknownTimers) {
  // Answering 1 tells Windows that the background is dealt with, so it does not erase before a
  // paint.
  EXPECT_EQ(SendMessageW(window_, WM_ERASEBKGND, 0, 0), 1);
  ASSERT_NE(SetTimer(window_, 77, 10, nullptr), 0u);
  // The timer message is sent directly, so the test need not wait for the timer to run out.
  // KillTimer then fails because the timer no longer exists.
  SendMessageW(window_, WM_TIMER, 77, 0);
  EXPECT_FALSE(KillTimer(window_, 77)) << "the control's map killed it already";
}

TEST_F(PlvRoutingTest, SelectionModeTellsTheHandlersAndFiresTheModeItKept) {
  // Feeds a drag straight to the navigator to raise its changed flag, which the mode change has to
  // clear.
  plover::PlvMouseState drag;
  drag.buttons = plover::kPlvLeftButton;
  control_->Navigator().OnLButtonDown(drag);
  drag.x = 10;
  ASSERT_TRUE(control_->Navigator().OnMouseMove(drag, false));
  ASSERT_TRUE(control_->Navigator().Changed());
  // Mode 7 is not accepted and the control falls back to 0. The event must name the 0 that was
  // kept, not the 7 that was asked for.
  control_->put_SelectionMode(7);
  LONG mode = -1;
  control_->get_SelectionMode(&mode);
  EXPECT_EQ(mode, 0);
  EXPECT_FALSE(control_->Navigator().Changed()) << "the handlers' flags are cleared";
  EXPECT_EQ(TakeEvents(), Events{u"SelectionModeChanged 0"});
}

}  // namespace
}  // namespace plover_test
