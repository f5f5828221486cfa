// Popup menus on the screen of an Xvfb of each test's own: TrackPopupMenu
// runs on the test's thread while a second thread finds the menu's X
// windows and drives them with xdotool as a person would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/gdi/sys_colors.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "platform/ui/x11/src/screen_menu.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A shown level: its place on the screen.
struct ShownMenu {
  Window id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class X11Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
    viewer_ = XOpenDisplay(x_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    owner_ = CreateWindowExW(0, u"Static", u"Menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    menu_ = CreatePopupMenu();
    InsertMenuW(menu_, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 110, u"Rotate");
    InsertMenuW(menu_, 1, MF_BYPOSITION | MF_STRING | MF_GRAYED, 130, u"Pan");
    InsertMenuW(menu_, 2, MF_BYPOSITION | MF_STRING, 120, u"Zoom");
    HMENU views = CreatePopupMenu();
    InsertMenuW(views, 0, MF_BYPOSITION | MF_STRING, 200, u"Front");
    InsertMenuW(views, 1, MF_BYPOSITION | MF_STRING, 201, u"Back");
    InsertMenuW(menu_, 3, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(views), u"Views");
  }
  void TearDown() override {
    if (menu_) DestroyMenu(menu_);
    if (owner_) DestroyWindow(owner_);
    ks::ui::x11::StopPresenting();
    if (viewer_) XCloseDisplay(viewer_);
  }

  // Tracks the menu at (x, y) while `drive` runs on a thread of its own;
  // the command chosen. A menu still open 10 s after the drive is done
  // fails the test and is dismissed, so that a lost click cannot hang it.
  int Track(const std::function<void()>& drive) {
    std::atomic<bool> returned{false};
    bool forced = false;
    size_t leftOpen = 0;
    std::thread driver([&] {
      drive();
      for (int i = 0; i < 1000 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (returned) return;
      forced = true;
      leftOpen = Shown().size();
      while (!returned) {
        Run("xdotool key Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
    const int chosen = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, 200, 150, 0, owner_, nullptr);
    returned = true;
    driver.join();
    EXPECT_FALSE(forced) << "the menu was still tracking 10 s after the drive was done, " << leftOpen
                         << " levels shown";
    return chosen;
  }
  // The mapped override-redirect windows on the screen, the first shown first.
  std::vector<ShownMenu> Shown() {
    std::vector<ShownMenu> shown;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(viewer_, children[i], &a) || !a.override_redirect || a.map_state != IsViewable)
        continue;
      shown.push_back({children[i], a.x, a.y, a.width, a.height});
    }
    if (children) XFree(children);
    return shown;
  }
  // Waits up to 10 s for `count` levels on the screen.
  std::vector<ShownMenu> WaitShown(size_t count) {
    for (int i = 0; i < 1000; ++i) {
      std::vector<ShownMenu> shown = Shown();
      if (shown.size() == count) return shown;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Shown();
  }
  // The screen centre of item `index` of a level of `items` items of equal
  // height (no separators).
  static POINT ItemCentre(const ShownMenu& level, int index, int items) {
    const int height = (level.height - 2 * ks::ui::x11::kMenuBorder) / items;
    return POINT{level.x + level.width / 2, level.y + ks::ui::x11::kMenuBorder + height * index + height / 2};
  }
  void Run(const std::string& command) { x_.Run(command); }
  void MoveTo(POINT at) { Run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)); }
  COLORREF Pixel(const ShownMenu& level, int x, int y) {
    XImage* image = XGetImage(viewer_, level.id, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  ks::testing::XvfbDisplay x_;
  Display* viewer_ = nullptr;
  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(X11Menu, TheMenuShowsWhereAskedLightsTheItemUnderThePointerAndAClickChoosesIt) {
  bool lit = false;
  ShownMenu level;
  const int chosen = Track([&] {
    const std::vector<ShownMenu> shown = WaitShown(1);
    if (shown.size() != 1) return;
    level = shown[0];
    const POINT zoom = ItemCentre(level, 2, 4);
    MoveTo(zoom);
    for (int i = 0; i < 500 && !lit; ++i) {
      lit = Pixel(level, 6, zoom.y - level.y) == GetSysColor(COLOR_HIGHLIGHT);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Run("xdotool click 1");
  });
  EXPECT_EQ(level.x, 200);
  EXPECT_EQ(level.y, 150);
  EXPECT_TRUE(lit) << "the item under the pointer is drawn in the highlight colour";
  EXPECT_EQ(chosen, 120);
  EXPECT_TRUE(Shown().empty()) << "the menu is gone";
}

TEST_F(X11Menu, GreyedItemsAreInertAndEscapeDismisses) {
  bool stillShown = false;
  const int chosen = Track([&] {
    const std::vector<ShownMenu> shown = WaitShown(1);
    if (shown.size() != 1) return;
    MoveTo(ItemCentre(shown[0], 1, 4));
    Run("xdotool click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stillShown = Shown().size() == 1;
    Run("xdotool key Escape");
  });
  EXPECT_TRUE(stillShown);
  EXPECT_EQ(chosen, 0);
}

TEST_F(X11Menu, ASubmenuOpensOnHoverAndItsItemIsChosen) {
  size_t levels = 0;
  const int chosen = Track([&] {
    const std::vector<ShownMenu> first = WaitShown(1);
    if (first.size() != 1) return;
    MoveTo(ItemCentre(first[0], 3, 4));
    const std::vector<ShownMenu> both = WaitShown(2);
    levels = both.size();
    if (both.size() != 2) return;
    const ShownMenu& sub = both[0].id == first[0].id ? both[1] : both[0];
    EXPECT_GE(sub.x, first[0].x + first[0].width - 2 * ks::ui::x11::kMenuBorder) << "beside its item";
    // Along the popup item first, then down the submenu, as a hand does.
    MoveTo(POINT{sub.x + 10, ItemCentre(sub, 0, 2).y});
    MoveTo(ItemCentre(sub, 1, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Run("xdotool click 1");
  });
  EXPECT_EQ(levels, 2u);
  EXPECT_EQ(chosen, 201);
}

TEST_F(X11Menu, AClickOutsideDismisses) {
  const int chosen = Track([&] {
    if (WaitShown(1).size() != 1) return;
    Run("xdotool mousemove 20 20 click 1");
  });
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
