// Enrol32's window on an Xvfb of the test's own while the real program runs
// a script: caption-less and centred, its bold title and its status line
// read from the screen; a silent run shows no window at all.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/child_process.h"
#include "testing/scratch_folder.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"
#include "tools/enrol32/src/enrol_window.h"

namespace {

using ks::testing::IsDark;

RECT PlaceIn(HWND window, int id) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT r{};
  GetWindowRect(GetDlgItem(window, id), &r);
  return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

// The window as the layer paints it, here without a display: its layout,
// the pixels of its bold title line, and those of the same title in the
// dialog's own font.
struct Expected {
  RECT title, status;
  std::vector<std::uint32_t> boldTitle, regularTitle;
  int width, height;
};

std::vector<std::uint32_t> PixelsIn(HWND window, const RECT& r) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC dc = GetDC(window);
  std::vector<std::uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) pixels.push_back(ks::testing::RgbOf(GetPixel(dc, x, y)));
  ReleaseDC(window, dc);
  return pixels;
}

Expected ExpectedWindow() {
  HFONT bold = nullptr;
  HWND window = enrol32::CreateEnrolWindow(&bold);
  Expected e{PlaceIn(window, enrol32::kTitleLineId), PlaceIn(window, enrol32::kStatusLineId), {}, {}, 0, 0};
  RECT client{};
  GetClientRect(window, &client);
  e.width = client.right;
  e.height = client.bottom;
  ShowWindow(window, SW_SHOWNORMAL);
  e.boldTitle = PixelsIn(window, e.title);
  SendDlgItemMessageW(window, enrol32::kTitleLineId, WM_SETFONT, SendMessageW(window, WM_GETFONT, 0, 0), FALSE);
  e.regularTitle = PixelsIn(window, e.title);
  DestroyWindow(window);
  DeleteObject(bold);
  return e;
}

// How many pixels of `r` on the screen differ from `expected`.
int Differing(const ks::testing::XWindowPixels& shot, const RECT& r, const std::vector<std::uint32_t>& expected) {
  int differing = 0;
  size_t i = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) differing += shot.At(x, y) != expected[i++];
  return differing;
}

class Enrol32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::filesystem::create_directory(program_);
    std::filesystem::copy_file(std::string(KESTRANE_BIN_DIR) + "/enrol32", program_ + "enrol32");
    std::filesystem::create_symlink(std::string(KESTRANE_BIN_DIR) + "/ksregsvr", program_ + "ksregsvr");
    std::ofstream script(program_ + "Slow.cmp");
    for (int i = 0; i < 30; ++i) script << "#NOTE line " << i << "\n";
  }
  std::string WindowNamed(const std::string& name, const char* wait = "--sync") const {
    return x_.Output(std::string("timeout 60 xdotool search ") + wait + " --name '^" + name + "$' | head -1");
  }

  ks::testing::XvfbDisplay x_;
  ks::testing::ScratchFolder dir_;
  const std::string program_ = dir_.File("program/");
};

TEST_F(Enrol32Window, ACaptionlessWindowShowsTheBoldTitleAndTheStatusWhileAScriptRuns) {
  const Expected expected = ExpectedWindow();
  ks::testing::ChildProcess enrol32({program_ + "enrol32", "Slow.cmp"});
  const std::string id = WindowNamed("Enrol32");
  ASSERT_FALSE(id.empty()) << enrol32.Errors();
  ks::testing::XWindowPixels shot(x_.Name(), std::stoul(id));
  // The status line painted on the window's face while a line runs.
  const std::uint32_t face = ks::testing::RgbOf(GetSysColor(COLOR_BTNFACE));
  const auto statusShown = [&] {
    const RECT& r = expected.status;
    return shot.CountIn(r.left, r.top, r.right, r.bottom, IsDark) > 20 &&
           shot.CountIn(r.left, r.top, r.right, r.bottom, [&](std::uint32_t p) { return p == face; }) >
               (r.right - r.left) * (r.bottom - r.top) / 2;
  };
  for (int i = 0; i < 300 && !(shot.Read() && statusShown()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(statusShown()) << "the status line while a line runs";
  // The title on the screen is the bold one, pixel for pixel.
  EXPECT_EQ(Differing(shot, expected.title, expected.boldTitle), 0);
  EXPECT_GT(Differing(shot, expected.title, expected.regularTitle), 50) << "the regular font draws it otherwise";
  EXPECT_EQ(shot.Width(), expected.width);
  EXPECT_EQ(shot.Height(), expected.height);
  // No caption: the window manager is left out of it, and it is centred.
  Display* display = XOpenDisplay(x_.Name().c_str());
  ASSERT_NE(display, nullptr);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(display, std::stoul(id), &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  EXPECT_NEAR(attributes.x, (1280 - attributes.width) / 2, 2);
  EXPECT_NEAR(attributes.y, (1024 - attributes.height) / 2, 2);
  XCloseDisplay(display);
  EXPECT_EQ(enrol32.Wait(), 0) << enrol32.Errors();
  EXPECT_EQ(WindowNamed("Enrol32", ""), "");
}

TEST_F(Enrol32Window, ASilentRunShowsNoWindow) {
  ks::testing::ChildProcess enrol32({program_ + "enrol32", "-s", "Slow.cmp"});
  bool shown = false;
  while (!enrol32.Ended() && !shown) shown = !WindowNamed("Enrol32", "").empty();
  EXPECT_FALSE(shown);
  EXPECT_EQ(enrol32.Wait(), 0) << enrol32.Errors();
}

}  // namespace
