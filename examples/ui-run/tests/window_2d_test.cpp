// ui-run --2d --window on an Xvfb of the test's own, driven by xdotool as a
// person would: a picture loaded as a one-page document, a right click on
// its drawing shows the drawing menu on the screen, one beside it the page
// menu, whose Zoom Fit chosen with the keys makes the picture fill the view;
// the 2D drawing tree beside the view, where a click and Space on the
// drawing's row hide the drawing from the view's pixels.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/child_process.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"
#include "testing/test_data_dir.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>

namespace {

const std::string kBin = KESTRANE_BIN_DIR;

// A 24-bit BMP of one colour (0xRRGGBB).
void WriteBmp(const std::string& path, int width, int height, std::uint32_t rgb) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
  std::vector<unsigned char> bytes(size, 0);
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * height));
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &bytes[54 + static_cast<size_t>(y) * row + x * 3];
      p[0] = rgb & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = (rgb >> 16) & 0xFF;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
}

bool IsPictureRed(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 180 && ((rgb >> 8) & 0xFF) < 80 && (rgb & 0xFF) < 80; }

std::vector<Window> ShownMenus(Display* display) {
  std::vector<Window> shown;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display, children[i], &a) && a.override_redirect && a.map_state == IsViewable)
      shown.push_back(children[i]);
  }
  if (children) XFree(children);
  return shown;
}

// The picture's pixels in the view, and their middle.
int RedPixels(const std::string& display, unsigned long window, int* middleX = nullptr, int* middleY = nullptr) {
  ks::testing::XWindowPixels shot(display, window);
  if (!shot.Read()) return -1;
  long count = 0, sumX = 0, sumY = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2)
      if (IsPictureRed(shot.At(x, y))) ++count, sumX += x, sumY += y;
  if (middleX && count) *middleX = static_cast<int>(sumX / count);
  if (middleY && count) *middleY = static_cast<int>(sumY / count);
  return shot.CountIn(0, 0, 640, 480, IsPictureRed);
}

TEST(Ksui2DWindow, RightClicksShowTheDrawingAndPageMenusAndZoomFitChosenWithTheKeysFillsTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string picture = dir.File("plan.bmp");
  WriteBmp(picture, 200, 150, 0xE01010);
  // Selection mode 1: a right click picks the drawing under it.
  ks::testing::ChildProcess run(
      {kBin + "/ui-run", "--2d", "--window", "--size", "640x480", "--set", "SelectionMode=1", picture});
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  const unsigned long xid = std::stoul(id, nullptr, 16);
  int before = 0, middleX = 0, middleY = 0;
  for (int i = 0; i < 100 && before <= 1000; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    before = RedPixels(x.Name(), xid, &middleX, &middleY);
  }
  ASSERT_GT(before, 1000) << "the picture is in the view";

  Display* display = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(display, nullptr);
  x.Run("xdotool mousemove --window " + id + " " + std::to_string(middleX) + " " + std::to_string(middleY) +
        " click 3");
  ASSERT_FALSE(run.WaitForLine("popup").empty()) << run.Output() << run.Errors();
  EXPECT_FALSE(run.WaitForLine("  42874").empty()) << "the drawing menu: " << run.Output();
  std::vector<Window> menus;
  for (int i = 0; i < 500 && menus.empty(); ++i) {
    menus = ShownMenus(display);
    if (menus.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(menus.size(), 1u) << "the drawing menu is on the screen";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XWindowAttributes menu{};
  XGetWindowAttributes(display, menus[0], &menu);
  ks::testing::XWindowPixels shot(x.Name(), menus[0]);
  ASSERT_TRUE(shot.Read()) << shot.Why();
  EXPECT_GT(shot.CountIn(0, 0, menu.width, menu.height, ks::testing::IsDark), 100) << "the items' texts";

  // Dismissed with Escape; then the page's menu, off the drawing, and Zoom
  // Fit (its fifth item) chosen with the keys fills the view with the page.
  x.Run("xdotool key Escape");
  for (int i = 0; i < 500 && !ShownMenus(display).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ShownMenus(display).empty()) << "the menu is gone";
  x.Run("xdotool mousemove --window " + id + " 8 8 click 3");
  EXPECT_FALSE(run.WaitForLine("  42884").empty()) << "the page menu: " << run.Output();
  for (int i = 0; i < 500 && ShownMenus(display).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ShownMenus(display).size(), 1u) << "the page menu is on the screen";
  x.Run("xdotool key Down Down Down Down Down Return");
  EXPECT_FALSE(run.WaitForLine("host 42887 declined").empty()) << run.Output();
  int after = before;
  for (int i = 0; i < 100 && after < before * 3 / 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    after = RedPixels(x.Name(), xid);
  }
  EXPECT_GT(after, before * 3 / 2) << "zoomed to fit, the picture fills more of the view";
  XCloseDisplay(display);
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

TEST(Ksui2DTreeWindow, AClickAndSpaceOnTheDrawingsRowHideItFromTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string picture = dir.File("plan.bmp");
  WriteBmp(picture, 200, 150, 0xE01010);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--2d", "--tree", "drawings", "--window", "--size", "640x480", picture});
  const std::string pane = run.WaitForLine("pane 0x");  // printed before the window's line
  ASSERT_FALSE(pane.empty()) << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  const unsigned long xid = std::stoul(id, nullptr, 16);
  // "pane 0xID X Y W H rows Y0 R": the drawing's row is the second.
  int firstRow = 0, rowHeight = 0;
  ASSERT_EQ(std::sscanf(pane.c_str() + pane.find(" rows ") + 6, "%d %d", &firstRow, &rowHeight), 2) << pane;
  int before = 0;
  for (int i = 0; i < 100 && before <= 1000; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    before = RedPixels(x.Name(), xid);
  }
  ASSERT_GT(before, 1000) << "the picture is in the view";

  const int rowY = firstRow + rowHeight + rowHeight / 2;
  x.Run("xdotool mousemove --window " + id + " 80 " + std::to_string(rowY) + " click 1");
  x.Run("xdotool key space");
  int after = before;
  // The tree's own pictures keep a few reddish pixels.
  for (int i = 0; i < 100 && after >= before / 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    after = RedPixels(x.Name(), xid);
  }
  EXPECT_LT(after, before / 20) << "the drawing is hidden (" << before << " red pixels before)";
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace
