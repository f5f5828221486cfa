// Injected input: held keys and their state, scan codes, the wheel and
// double clicks; and the default item of a popup menu.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The keyboard and mouse messages in the order they were dispatched. SetUp empties it, and tests
// clear it again before a step whose messages they count.
std::vector<MSG> g_inputSeen;

// Keeps messages from the keyboard and mouse ranges alone, so painting, focus and activation do
// not disturb the counts. Recorded messages still go on to DefWindowProcW.
LRESULT InputTestRecording(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if ((m >= WM_KEYDOWN && m <= WM_SYSCHAR) || (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL)) {
    MSG msg{};
    msg.hwnd = w;
    msg.message = m;
    msg.wParam = wp;
    msg.lParam = lp;
    g_inputSeen.push_back(msg);
  }
  return DefWindowProcW(w, m, wp, lp);
}

// Runs each test with a clock it controls and with the key state reset on both sides, because held
// keys and toggles live outside the fixture and would leak into the next test.
class UiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered once per process, so a static initialiser does it for the
    // first test and later tests reuse its result. The two classes differ just in CS_DBLCLKS.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = InputTestRecording;
      wc.lpszClassName = u"InputTestPlain";
      bool ok = RegisterClassExW(&wc) != 0;
      wc.style = CS_DBLCLKS;
      wc.lpszClassName = u"InputTestDouble";
      return ok && RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    ks::ui::ResetInputState();
    g_inputSeen.clear();
    useClock_ = std::make_unique<ks::ScopedClock>(clock_);
  }
  void TearDown() override {
    // Destroys what is still listed, so a test that destroys a window itself also takes it out of
    // windows_.
    for (HWND w : windows_) DestroyWindow(w);
    ks::ui::ResetInputState();
  }
  // The window is a popup placed at 100, 50, so client and screen coordinates differ and a missing
  // conversion would show.
  HWND Make(const WCHAR* cls) {
    HWND w = CreateWindowExW(0, cls, u"input", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
    windows_.push_back(w);
    return w;
  }
  // There is no TranslateMessage here, so key presses produce no character messages. Tests rely on
  // that when they expect exactly two messages for a key pressed and released.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  std::vector<UINT> Kinds() const {
    std::vector<UINT> kinds;
    for (const MSG& m : g_inputSeen) kinds.push_back(m.message);
    return kinds;
  }

  // Declared before useClock_ so that it is destroyed after it: the scoped clock refers to this
  // one.
  ks::TestClock clock_;
  std::unique_ptr<ks::ScopedClock> useClock_;
  std::vector<HWND> windows_;
};

TEST_F(UiInput, AHeldKeyIsDownOnlyOnceItsMessageIsDelivered) {
  HWND w = Make(u"InputTestPlain");
  // The keys below are posted with no window and go to the focus, so the focus has to be set
  // first.
  SetFocus(w);
  ASSERT_TRUE(ks::ui::PostKeyDown(nullptr, VK_CONTROL));
  EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000) << "still in the queue";
  Pump();
  EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  // A mouse message posted meanwhile carries the held key.
  ks::ui::PostMouse(w, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  Pump();
  ASSERT_FALSE(g_inputSeen.empty());
  // The post named MK_LBUTTON alone; MK_CONTROL was added from the key still held down.
  EXPECT_EQ(g_inputSeen.back().wParam, MK_LBUTTON | MK_CONTROL);
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000) << "from the MK_ flags";
  ks::ui::PostKeyUp(nullptr, VK_CONTROL);
  ks::ui::PostMouse(w, WM_LBUTTONUP, 5, 5, 0);
  Pump();
  EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  // Alt comes as a system key; the key under Ctrl+Alt is an ordinary one.
  g_inputSeen.clear();
  // Alt alone gives WM_SYSKEYDOWN. Once Ctrl is down too, both Ctrl and F9 arrive as WM_KEYDOWN,
  // and PostKey adds the release of F9.
  ks::ui::PostKeyDown(nullptr, VK_MENU);
  ks::ui::PostKeyDown(nullptr, VK_CONTROL);
  ks::ui::PostKey(nullptr, VK_F9);
  Pump();
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP}));
  EXPECT_TRUE(GetAsyncKeyState(VK_MENU) & 0x8000);
}

TEST_F(UiInput, EachPressTogglesTheKeysLowBit) {
  HWND w = Make(u"InputTestPlain");
  // The toggle is compared with its starting value, so the test does not depend on that value
  // being 0.
  const SHORT before = GetKeyState(VK_F9);
  ks::ui::PostKey(w, VK_F9);
  Pump();
  EXPECT_EQ(GetKeyState(VK_F9) & 1, (before & 1) ^ 1);
  EXPECT_FALSE(GetKeyState(VK_F9) & 0x8000);
  EXPECT_EQ(GetAsyncKeyState(VK_F9) & 1, 0) << "the async state has no toggle";
  // A second press while held repeats: no new toggle.
  ks::ui::PostKeyDown(w, VK_F9);
  // Two presses without a release toggle once. With the earlier full press that makes two toggles,
  // which brings the low bit back to where it began.
  ks::ui::PostKeyDown(w, VK_F9);
  Pump();
  EXPECT_EQ(GetKeyState(VK_F9) & 1, before & 1);
  ASSERT_GE(g_inputSeen.size(), 2u);
  // Bit 30 holds the previous state of the key. The last message seen is the second press, because
  // the release has not been posted yet.
  EXPECT_EQ((g_inputSeen.back().lParam >> 30) & 1, 1) << "the repeat says the key was down";
  ks::ui::PostKeyUp(w, VK_F9);
  Pump();
}

TEST_F(UiInput, KeyMessagesCarryScanCodeAndExtendedBit) {
  HWND w = Make(u"InputTestPlain");
  struct Case {
    WPARAM key;
    // The low eight bits are the scan code and 0x100 is the extended-key bit: 0x148 for the up
    // arrow is scan code 0x48 with that bit set, while Escape is plain 0x01.
    UINT bits;  // lParam bits 16-24
  };
  for (const Case& c : {Case{VK_UP, 0x148}, Case{VK_LEFT, 0x14B}, Case{VK_RIGHT, 0x14D}, Case{VK_DOWN, 0x150},
                        Case{VK_ESCAPE, 0x01}, Case{'A', 0x1E}, Case{VK_F9, 0x43}}) {
    g_inputSeen.clear();
    ASSERT_TRUE(ks::ui::PostKey(w, c.key));
    Pump();
    ASSERT_EQ(g_inputSeen.size(), 2u);
    const LPARAM down = g_inputSeen[0].lParam, up = g_inputSeen[1].lParam;
    EXPECT_EQ((down >> 16) & 0x1FF, LPARAM(c.bits)) << c.key;
    EXPECT_EQ(down & 0xFFFF, 1) << "repeat count";
    // Bits 30 and 31 shifted down give 3 when both are set; the mask also drops any sign bits the
    // shift brings in.
    EXPECT_EQ((up >> 30) & 3, 3) << "a release: previous state and transition";
  }
}

TEST_F(UiInput, TheWheelGoesToTheFocusWithNotchesAndTheScreenPoint) {
  HWND pane = Make(u"InputTestPlain");
  // Two windows in the same place separate the one the wheel is posted for from the one that hears
  // it.
  HWND focus = Make(u"InputTestPlain");
  SetFocus(focus);
  ASSERT_TRUE(ks::ui::PostWheel(pane, 10, 20, -2, MK_SHIFT));
  Pump();
  ASSERT_EQ(g_inputSeen.size(), 1u);
  const MSG& m = g_inputSeen[0];
  EXPECT_EQ(m.hwnd, focus);
  // One notch is 120, so -2 notches give -240 in the signed high word, while the low word carries
  // the held keys.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m.wParam), -240);
  EXPECT_EQ(LOWORD(m.wParam), MK_SHIFT);
  // The point is posted in the client coordinates of the pane but arrives in screen coordinates,
  // even though another window receives it.
  POINT expected{10, 20};
  ClientToScreen(pane, &expected);
  EXPECT_EQ(GET_X_LPARAM(m.lParam), expected.x);
  EXPECT_EQ(GET_Y_LPARAM(m.lParam), expected.y);
}

TEST_F(UiInput, ASecondPressSoonAndNearOnADoubleClickClassIsADoubleClick) {
  struct Case {
    const WCHAR* cls;
    // Milliseconds between the first press and the second. The limits are inclusive: 500 ms and 4
    // pixels still make a double click, 501 ms or 5 pixels do not.
    uint64_t after;
    int dx;
    UINT second;
  };
  const Case cases[] = {
      {u"InputTestDouble", 200, 0, WM_LBUTTONDBLCLK},
      {u"InputTestDouble", 500, 4, WM_LBUTTONDBLCLK},  // at the limits
      {u"InputTestDouble", 501, 0, WM_LBUTTONDOWN},
      {u"InputTestDouble", 100, 5, WM_LBUTTONDOWN},
      {u"InputTestPlain", 100, 0, WM_LBUTTONDOWN},  // no CS_DBLCLKS
  };
  for (const Case& c : cases) {
    HWND w = Make(c.cls);
    g_inputSeen.clear();
    ks::ui::PostMouse(w, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ks::ui::PostMouse(w, WM_LBUTTONUP, 30, 30, 0);
    // Time moves between the posts, while the three messages are pumped together afterwards. The
    // result therefore depends on when a press was posted, not on when it is dispatched.
    clock_.Advance(c.after);
    ks::ui::PostMouse(w, WM_LBUTTONDOWN, 30 + c.dx, 30, MK_LBUTTON);
    Pump();
    ASSERT_EQ(g_inputSeen.size(), 3u);
    EXPECT_EQ(g_inputSeen[2].message, c.second) << c.after << " ms, " << c.dx << " px";
    DestroyWindow(w);
    // The window is already destroyed, so its handle must not stay for TearDown.
    windows_.pop_back();
  }
  // The press after a double click is a plain press again; other buttons too.
  HWND w = Make(u"InputTestDouble");
  g_inputSeen.clear();
  // Three presses at the same moment: the second pairs with the first and uses it up, so the third
  // has nothing to pair with.
  for (int i = 0; i < 3; ++i) ks::ui::PostMouse(w, WM_RBUTTONDOWN, 8, 8, MK_RBUTTON);
  Pump();
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN}));
}

TEST_F(UiInput, MouseKeysAreOff) {
  MOUSEKEYS keys{};
  keys.cbSize = sizeof keys;
  // The flag is set beforehand, so finding it clear shows that the call wrote the record rather
  // than left it alone.
  keys.dwFlags = MKF_MOUSEKEYSON;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSEKEYS, sizeof keys, &keys, 0));
  EXPECT_EQ(keys.dwFlags & MKF_MOUSEKEYSON, 0u);
  // A size that does not fit the record is refused.
  keys.cbSize = 4;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETMOUSEKEYS, 4, &keys, 0));
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(UiInput, NonClientMetricsGiveTheMessageFontAndTheEdgesAreTwoPixels) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  LOGFONTW gui{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  // Checked first, because two heights of zero would also satisfy the comparison below.
  EXPECT_NE(metrics.lfMessageFont.lfHeight, 0);
  EXPECT_EQ(metrics.lfMessageFont.lfHeight, gui.lfHeight);
  EXPECT_EQ(ks::wstring(metrics.lfMessageFont.lfFaceName), ks::wstring(gui.lfFaceName));
  metrics.cbSize = 500;  // the record without the padded border
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
  // Of the sizes tried, the full record and the 500-byte one are accepted; 100 is neither.
  metrics.cbSize = 100;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 100, &metrics, 0));
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
}

TEST(UiMenu, OneDefaultItemByCommandOrPosition) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 10, u"Ten");
  AppendMenuW(menu, MF_STRING, 20, u"Twenty");
  // All bits set means no default item. Zero cannot serve for that, since it is a valid position.
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(-1));
  EXPECT_TRUE(SetMenuDefaultItem(menu, 20, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 20u);
  EXPECT_TRUE(GetMenuState(menu, 20, MF_BYCOMMAND) & MFS_DEFAULT);
  // TRUE makes the number a position, so 0 names the item with command 10. The default moves there
  // from 20.
  EXPECT_TRUE(SetMenuDefaultItem(menu, 0, TRUE));
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 0u);
  EXPECT_FALSE(GetMenuState(menu, 20, MF_BYCOMMAND) & MFS_DEFAULT) << "only one default";
  EXPECT_FALSE(SetMenuDefaultItem(menu, 99, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 10u) << "a refused change keeps the default";
  // Passing -1 takes the default away without naming another item.
  EXPECT_TRUE(SetMenuDefaultItem(menu, static_cast<UINT>(-1), FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(-1));
  DestroyMenu(menu);
}

}  // namespace
