// The command bars and the shortcut bar on the screen of an Xvfb of each
// test's own, driven with xdotool as a person would: a click on a button
// executes it, an item chosen from a popup's screen menu executes, small
// icons make the bars lower, and a click on a shortcut item shows its
// window. What must be there is read back from the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "platform/ui/x11/src/screen_menu.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>

namespace {

// A pane painted in the colour its user data holds.
LRESULT CommandBarsWindowPane(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w, &paint);
    RECT client;
    GetClientRect(w, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(w, GWLP_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(w, &paint);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

struct ScreenHeard : ks::ui::CommandBarsEvents {
  std::vector<int> executed;
  std::function<void()> onResize;
  void OnExecute(ks::ui::CommandBarControl& c) override { executed.push_back(c.Id()); }
  void OnResize() override {
    if (onResize) onResize();
  }
};

class CommandBarsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = CommandBarsWindowPane;
      wc.lpszClassName = u"CommandBarsWindowPane";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
    viewer_ = XOpenDisplay(x_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    frame_ = Pane(nullptr, {60, 60, 460, 360}, RGB(255, 255, 255), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  }
  void TearDown() override {
    if (frame_ && IsWindow(frame_)) DestroyWindow(frame_);
    ks::ui::x11::StopPresenting();
    if (viewer_) XCloseDisplay(viewer_);
  }
  HWND Pane(HWND parent, RECT at, COLORREF colour, DWORD style = WS_CHILD | WS_VISIBLE) {
    HWND w = CreateWindowExW(0, u"CommandBarsWindowPane", u"Command bars", style, at.left, at.top, at.right - at.left,
                             at.bottom - at.top, parent, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    InvalidateRect(w, nullptr, TRUE);
    return w;
  }
  // Runs the message loop until `done` or 10 seconds have passed.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // A click at a client point of a window of the layer.
  void ClickAt(HWND w, POINT at) {
    x_.Run("xdotool mousemove --window " + std::to_string(ks::ui::x11::XWindowOf(w)) + " " + std::to_string(at.x) +
           " " + std::to_string(at.y) + " click 1");
  }
  // The mapped override-redirect windows: the levels of a screen menu.
  std::vector<XWindowAttributes> MenuLevels() {
    std::vector<XWindowAttributes> shown;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(viewer_, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
        shown.push_back(a);
    }
    if (children) XFree(children);
    return shown;
  }
  ks::testing::XWindowPixels Shot(HWND w) { return ks::testing::XWindowPixels(x_.Name(), ks::ui::x11::XWindowOf(w)); }

  ks::testing::XvfbDisplay x_;
  Display* viewer_ = nullptr;
  HWND frame_ = nullptr;
};

POINT MiddleOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A tool bar of a red button and a popup with two items, as a layout.
ks::ui::CommandBarLayout ToolBarLayout() {
  ks::ui::CommandBarLayout layout;
  ks::ui::CommandBarLayoutBar tools(1, u"Standard", ks::ui::CommandBarKind::kToolBar);
  tools.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 57601, u"Open");
  ks::ui::CommandBarLayoutControl views(ks::ui::CommandBarControlType::kPopup, 200, u"Views");
  views.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 201, u"Front");
  views.controls.emplace_back(ks::ui::CommandBarControlType::kButton, 202, u"Back");
  tools.controls.push_back(views);
  layout.bars.push_back(tools);
  return layout;
}

TEST_F(CommandBarsWindow, AClickExecutesAPopupItemChosenOnScreenExecutesAndSmallIconsMakeTheBarsLower) {
  HWND barsWindow = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400,
                                    ks::ui::kLargeToolBarHeight, frame_, nullptr, nullptr, nullptr);
  HWND below = Pane(frame_, {0, ks::ui::kLargeToolBarHeight, 400, 300}, RGB(0, 120, 0));
  std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(barsWindow);
  ASSERT_TRUE(bars);
  ScreenHeard heard;
  // The host lays its pane out below the bars whenever their height changes.
  heard.onResize = [&] {
    const int top = bars->DockedHeight();
    MoveWindow(barsWindow, 0, 0, 400, top, TRUE);
    MoveWindow(below, 0, top, 400, 300 - top, TRUE);
  };
  bars->SetEvents(&heard);
  ASSERT_TRUE(bars->ApplyLayout(ToolBarLayout()));
  std::vector<uint32_t> red(24 * 24, 0xFFE00000);
  ASSERT_TRUE(bars->SetImage(57601, 24, 24, red.data()));
  const RECT open = bars->FindControl(57601)->Bounds();
  ASSERT_TRUE(PumpUntil([&] {
    ks::testing::XWindowPixels shot = Shot(barsWindow);
    return shot.Read() && shot.At(open.left + 4 + 12, MiddleOf(open).y) == 0xE00000u;
  })) << "the button's image on the screen";

  ClickAt(barsWindow, MiddleOf(open));
  EXPECT_TRUE(PumpUntil([&] { return heard.executed == std::vector<int>{57601}; }));

  // The popup drops as a screen menu; a second thread picks "Back" on it.
  const RECT views = bars->FindControl(200)->Bounds();
  std::atomic<bool> done{false};
  std::thread driver([&] {
    for (int i = 0; i < 1000 && MenuLevels().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<XWindowAttributes> levels = MenuLevels();
    if (levels.size() == 1) {
      const XWindowAttributes& level = levels[0];
      const int itemHeight = (level.height - 2 * ks::ui::x11::kMenuBorder) / 2;
      const int x = level.x + level.width / 2, y = level.y + ks::ui::x11::kMenuBorder + itemHeight + itemHeight / 2;
      x_.Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      x_.Run("xdotool click 1");
    }
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!done) {  // never leave a menu open: a lost click would hang the test
      x_.Run("xdotool key Escape");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  ClickAt(barsWindow, MiddleOf(views));
  EXPECT_TRUE(PumpUntil([&] { return heard.executed.size() == 2; }));
  done = true;
  driver.join();
  EXPECT_EQ(heard.executed, (std::vector<int>{57601, 202}));

  // Small icons: the bars take 27 pixels and the pane below moves up.
  ASSERT_TRUE(PumpUntil([&] {
    ks::testing::XWindowPixels shot = Shot(frame_);
    return shot.Read() && shot.At(200, 30) != 0x007800u;
  }));
  bars->SetLargeIcons(false);
  EXPECT_EQ(bars->DockedHeight(), ks::ui::kSmallToolBarHeight);
  EXPECT_TRUE(PumpUntil([&] {
    ks::testing::XWindowPixels frameShot = Shot(frame_);
    return frameShot.Read() && frameShot.At(200, 30) == 0x007800u && frameShot.At(200, 20) != 0x007800u;
  })) << "the pane shows from y = 27";
  bars->SetEvents(nullptr);
}

TEST_F(CommandBarsWindow, AShortcutItemClickedShowsItsWindow) {
  HWND barWindow = CreateWindowExW(0, ks::ui::kShortcutBarClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 300,
                                   frame_, nullptr, nullptr, nullptr);
  std::shared_ptr<ks::ui::ShortcutBar> bar = ks::ui::ShortcutBarOf(barWindow);
  ASSERT_TRUE(bar);
  HWND drawings = Pane(frame_, {0, 0, 10, 10}, RGB(0, 0, 200));
  HWND markups = Pane(frame_, {0, 0, 10, 10}, RGB(200, 120, 0));
  auto first = bar->Add(1, u"Drawings", drawings);
  auto second = bar->Add(2, u"Markups", markups);
  bar->Select(first);
  const POINT inside = MiddleOf(bar->ClientArea());
  ASSERT_TRUE(PumpUntil([&] {
    ks::testing::XWindowPixels shot = Shot(barWindow);
    return shot.Read() && shot.At(inside.x, inside.y) == 0x0000C8u;
  })) << "the first item's window";
  ClickAt(barWindow, MiddleOf(second->Bounds()));
  EXPECT_TRUE(PumpUntil([&] {
    ks::testing::XWindowPixels shot = Shot(barWindow);
    return bar->Selected() == second && shot.Read() && shot.At(inside.x, inside.y) == 0xC87800u;
  })) << "the second item's window after the click";
  EXPECT_FALSE(IsWindowVisible(drawings));
}

}  // namespace
