// The part-name tooltip over a window of the window layer, its steps run by
// the window's timers on the test clock as the control's window runs them:
// one tooltip window, its tool, the hover pick and the delayed show.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/src/events/orbis_part_tooltip.h"

namespace {

using orbis3d::OrbisPartTooltip;

constexpr UINT_PTR kTooltipTimerBase = 4;  // a control number
constexpr int kViewWidth = 200;
constexpr int kViewHeight = 100;

// The control's side: a window whose mouse moves and timers reach the
// tooltip, and a scene with one part left of x = 100 (renderer pixels).
class TooltipControl : public orbis3d::OrbisPartTooltipHost {
 public:
  TooltipControl() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = &TooltipControl::Procedure;
      wc.lpszClassName = u"OrbisTooltipTestView";
      return RegisterClassExW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    window = CreateWindowExW(0, u"OrbisTooltipTestView", u"", WS_POPUP | WS_VISIBLE, 100, 200, kViewWidth,
                             kViewHeight, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TooltipControl() {
    tooltip.Destroy();
    DestroyWindow(window);
  }

  HWND TooltipOwner() override { return window; }
  UINT_PTR TimerBase() override { return kTooltipTimerBase; }
  POINT LastMousePosition() override { return lastMouse; }
  bool PointerBusy() override { return busy; }
  bool Spinning() override { return spinning; }
  ks::wstring PickPartName(int x, int y) override {
    picks.push_back({x, y});
    return x < 100 ? partName : ks::wstring();
  }

  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The pointer comes to rest at (x, y) of the client area.
  void MoveTo(int x, int y) {
    ks::ui::PostMouse(window, WM_MOUSEMOVE, x, y);
    Pump();
  }
  bool TipShown() const { return IsWindowVisible(tooltip.Window()) != FALSE; }
  ks::wstring TipText() const {
    WCHAR text[128] = {};
    GetWindowTextW(tooltip.Window(), text, 128);
    return text;
  }
  TTTOOLINFOW Tool(WCHAR* text) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.lpszText = text;
    EXPECT_TRUE(SendMessageW(tooltip.Window(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    return tool;
  }

  HWND window = nullptr;
  OrbisPartTooltip tooltip{*this};
  POINT lastMouse{-1, -1};
  bool busy = false;
  bool spinning = false;
  ks::wstring partName = u"Bracket";
  std::vector<POINT> picks;

 private:
  static LRESULT Procedure(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TooltipControl*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && message == WM_MOUSEMOVE) {
      self->lastMouse = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      self->tooltip.OnMouseMove();
      return 0;
    }
    if (self && message == WM_TIMER && wp == kTooltipTimerBase + OrbisPartTooltip::kHoverOffset) {
      self->tooltip.HoverStep();
      return 0;
    }
    if (self && message == WM_TIMER && wp == kTooltipTimerBase + OrbisPartTooltip::kShowOffset) {
      self->tooltip.ShowStep();
      return 0;
    }
    return DefWindowProcW(w, message, wp, lp);
  }
};

class OrbisTooltip : public ::testing::Test {
 protected:
  OrbisTooltip() { InitCommonControls(); }
  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
  TooltipControl control;

  void Advance(uint64_t ms) {
    clock.Advance(ms);
    control.Pump();
  }
  // Long enough for the hover step and the show step it may arm.
  void RestThroughBothSteps() {
    Advance(OrbisPartTooltip::kHoverDelayMs);
    Advance(OrbisPartTooltip::kShowDelayMs);
  }
};

TEST_F(OrbisTooltip, TurningTooltipsOnTwiceMakesOneWindowWithOneToolOverTheView) {
  control.tooltip.SetEnabled(true);
  const HWND first = control.tooltip.Window();
  ASSERT_NE(first, nullptr);
  control.tooltip.SetEnabled(true);
  EXPECT_EQ(control.tooltip.Window(), first);
  EXPECT_EQ(SendMessageW(first, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(GetWindow(first, GW_OWNER), control.window);
  EXPECT_NE(GetWindowLongPtrW(first, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(GetWindowLongPtrW(first, GWL_STYLE) & (TTS_NOPREFIX | TTS_ALWAYSTIP), TTS_NOPREFIX | TTS_ALWAYSTIP);

  WCHAR text[81] = {};
  const TTTOOLINFOW tool = control.Tool(text);
  EXPECT_EQ(tool.uFlags & TTF_SUBCLASS, TTF_SUBCLASS);
  EXPECT_EQ(tool.rect.right, kViewWidth);
  EXPECT_EQ(tool.rect.bottom, kViewHeight);
  EXPECT_EQ(ks::wstring(text), u"Kestrane");
  EXPECT_EQ(SendMessageW(first, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 1300);
  // 53392 ms does not fit the message's signed 16 bits: the tip keeps its default pop-down time.
  EXPECT_EQ(SendMessageW(first, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
  EXPECT_FALSE(control.TipShown());
}

TEST_F(OrbisTooltip, RestingOverAPartShowsItsName1300msAfterTheHoverStep) {
  control.tooltip.SetEnabled(true);
  control.MoveTo(40, 30);
  Advance(OrbisPartTooltip::kHoverDelayMs);  // the hover step: picks
  ASSERT_EQ(control.picks.size(), 1u);
  EXPECT_EQ(control.picks[0].x, 40);
  EXPECT_EQ(control.picks[0].y, kViewHeight - 30);  // from the lower left corner
  EXPECT_EQ(ks::wstring(control.tooltip.Text()), u"Bracket");
  Advance(1299);
  EXPECT_FALSE(control.TipShown());
  Advance(1);
  EXPECT_TRUE(control.TipShown());
  EXPECT_EQ(control.TipText(), u"Bracket");
}

TEST_F(OrbisTooltip, TheBackgroundAMovedPointerAndASpinShowNoTip) {
  control.tooltip.SetEnabled(true);
  control.MoveTo(150, 30);  // no part there
  RestThroughBothSteps();
  EXPECT_EQ(control.picks.size(), 1u);
  EXPECT_FALSE(control.TipShown());

  control.MoveTo(40, 30);
  Advance(OrbisPartTooltip::kHoverDelayMs);
  SetCursorPos(100 + 41, 200 + 30);  // moved without a message yet
  Advance(OrbisPartTooltip::kShowDelayMs);
  EXPECT_FALSE(control.TipShown());

  control.spinning = true;
  control.MoveTo(40, 30);
  RestThroughBothSteps();
  EXPECT_EQ(control.picks.size(), 2u);  // a spinning view is not picked
  EXPECT_FALSE(control.TipShown());
}

TEST_F(OrbisTooltip, ABusyPointerPutsTheTipAwayAndNothingRunsWhileTooltipsAreOff) {
  control.tooltip.SetEnabled(true);
  control.MoveTo(40, 30);
  RestThroughBothSteps();
  ASSERT_TRUE(control.TipShown());
  control.busy = true;  // a button went down
  control.MoveTo(41, 30);
  EXPECT_FALSE(control.TipShown());
  RestThroughBothSteps();
  EXPECT_EQ(control.picks.size(), 1u);

  control.busy = false;
  control.tooltip.SetEnabled(false);
  control.MoveTo(40, 30);
  RestThroughBothSteps();
  EXPECT_EQ(control.picks.size(), 1u);
}

TEST_F(OrbisTooltip, ALongNameIsCutTo50CharactersAndTheToolFollowsTheView) {
  control.partName = ks::wstring(60, u'n');
  control.tooltip.SetEnabled(true);
  control.MoveTo(10, 10);
  control.tooltip.ArmHover(10);  // armed directly, sooner than a mouse move arms it
  Advance(10);
  EXPECT_EQ(ks::wstring(control.tooltip.Text()), ks::wstring(50, u'n'));
  MoveWindow(control.window, 100, 200, 300, 150, FALSE);
  control.tooltip.Update();
  WCHAR text[81] = {};
  const TTTOOLINFOW tool = control.Tool(text);
  EXPECT_EQ(tool.rect.right, 300);
  EXPECT_EQ(tool.rect.bottom, 150);
  EXPECT_EQ(ks::wstring(text), ks::wstring(50, u'n'));
}

TEST_F(OrbisTooltip, WithoutAWindowNoTooltipIsMadeAndDestroyingRemovesIt) {
  control.tooltip.SetEnabled(true);
  const HWND tip = control.tooltip.Window();
  control.tooltip.Destroy();
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(control.tooltip.Window(), nullptr);

  DestroyWindow(control.window);
  control.window = nullptr;
  EXPECT_FALSE(control.tooltip.Create());
  control.tooltip.HoverStep();  // harmless without a window
}

}  // namespace
