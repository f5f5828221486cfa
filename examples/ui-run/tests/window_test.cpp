// ui-run --window on an Xvfb of the test's own, driven by xdotool as a
// person would: a right click on the view's background shows the
// background menu on the screen (a menu window with its texts), Pan is
// chosen with the keys and reaches the host, and a drag then pans (the
// camera's target moves); a right click inside a part's face shows the
// part menu, Hide is chosen with the keys and the part leaves the view; the
// cross-section dialog shows on the screen, a number typed into its
// Position page with real keys and Apply clicked move the section in the
// view; the assembly tree beside the view: a click and Space on the
// assembly's row hide it, its box and the view change; in a pane too short
// for its rows the tree shows a scroll bar whose arrow scrolls them; the
// print preview maximised with its page, zoomed in by a click on its tool
// bar; a click on the colour picker's red cell.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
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

struct Target {
  double x = 0, y = 0, z = 0;
};

// The target of a "camera eye X Y Z target X Y Z" line.
bool TargetOf(const std::string& line, Target& target) {
  double eye[3];
  return std::sscanf(line.c_str(), "camera eye %lf %lf %lf target %lf %lf %lf", &eye[0], &eye[1], &eye[2], &target.x,
                     &target.y, &target.z) == 6;
}

// The mapped override-redirect windows: the screen menus.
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

TEST(KsuiWindow, ARightClickShowsTheBackgroundMenuPanIsChosenWithTheKeysAndADragPans) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "640x480", model});
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  Target before;
  ASSERT_TRUE(TargetOf(run.WaitForLine("camera eye"), before)) << run.Output();

  Display* display = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(display, nullptr);
  x.Run("xdotool mousemove --window " + id + " 600 440 click 3");
  ASSERT_FALSE(run.WaitForLine("popup").empty()) << run.Output() << run.Errors();
  std::vector<Window> menus;
  for (int i = 0; i < 500 && menus.empty(); ++i) {
    menus = ShownMenus(display);
    if (menus.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(menus.size(), 1u) << "the background menu is on the screen";
  XWindowAttributes menu{};
  XGetWindowAttributes(display, menus[0], &menu);
  EXPECT_GT(menu.height, 10 * 12) << "a dozen items and a sub-menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ks::testing::XWindowPixels shot(x.Name(), menus[0]);
  ASSERT_TRUE(shot.Read()) << shot.Why();
  EXPECT_GT(shot.CountIn(0, 0, menu.width, menu.height, ks::testing::IsDark), 100) << "the items' texts";

  x.Run("xdotool key Down Down Return");
  EXPECT_FALSE(run.WaitForLine("host 359 declined").empty()) << run.Output();
  for (int i = 0; i < 500 && !ShownMenus(display).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ShownMenus(display).empty()) << "the menu is gone";

  x.Run("xdotool mousemove --window " + id + " 300 240 mousedown 1 mousemove --window " + id +
        " 360 280 mousemove --window " + id + " 420 300 mouseup 1");
  Target after;
  ASSERT_TRUE(TargetOf(run.WaitForLine("camera eye"), after)) << run.Output();
  EXPECT_TRUE(after.x != before.x || after.y != before.y || after.z != before.z)
      << "a pan moves the target (a rotation keeps it)";
  XCloseDisplay(display);
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// The pixels within `radius` of (x, y) that show `rgb`.
int CountAround(ks::testing::XWindowPixels& shot, int x, int y, int radius, std::uint32_t rgb) {
  return shot.CountIn(x - radius, y - radius, x + radius, y + radius, [rgb](std::uint32_t p) { return p == rgb; });
}

// The mapped menu windows, once one shows (none after five seconds).
std::vector<Window> WaitForMenus(Display* display) {
  std::vector<Window> menus;
  for (int i = 0; i < 500 && menus.empty(); ++i) {
    menus = ShownMenus(display);
    if (menus.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return menus;
}

TEST(KsuiPartWindow, ARightClickInsideAPartShowsThePartMenuAndHideTakesThePartFromTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "640x480", model});
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  Display* display = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(display, nullptr);
  // The middle of the view lies inside the bracket's face, far from its corners.
  const int cx = 320, cy = 240;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  const std::uint32_t part = before.At(cx, cy);
  ASSERT_GT(CountAround(before, cx, cy, 10, part), 100) << "the part covers the middle";

  x.Run("xdotool mousemove --window " + id + " " + std::to_string(cx) + " " + std::to_string(cy) + " click 3");
  ASSERT_FALSE(run.WaitForLine("popup").empty()) << run.Output() << run.Errors();
  const std::vector<Window> menus = WaitForMenus(display);
  ASSERT_EQ(menus.size(), 1u) << "the part menu is on the screen";
  XWindowAttributes menu{};
  XGetWindowAttributes(display, menus[0], &menu);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ks::testing::XWindowPixels shot(x.Name(), menus[0]);
  ASSERT_TRUE(shot.Read()) << shot.Why();
  EXPECT_GT(shot.CountIn(0, 0, menu.width, menu.height, ks::testing::IsDark), 100) << "the items' texts";
  EXPECT_NE(run.Output().find("  344\tenabled,default\t&Hide "), std::string::npos) << run.Output();

  x.Run("xdotool key Down Return");
  EXPECT_FALSE(run.WaitForLine("host 344 declined").empty()) << run.Output();
  for (int i = 0; i < 500 && !ShownMenus(display).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_LT(CountAround(after, cx, cy, 10, part), 20) << "the hidden part is gone from the view";
  XCloseDisplay(display);
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

constexpr int IDOK_ID = 1;

// "control ID X Y W H" of a dialog's control as ui-run prints it.
bool ControlCentre(const std::string& output, int id, int& x, int& y) {
  const std::string prefix = "control " + std::to_string(id) + " ";
  const size_t at = output.find(prefix);
  int left = 0, top = 0, width = 0, height = 0;
  if (at == std::string::npos ||
      std::sscanf(output.c_str() + at + prefix.size(), "%d %d %d %d", &left, &top, &width, &height) != 4)
    return false;
  x = left + width / 2;
  y = top + height / 2;
  return true;
}

TEST(KsuiDialogWindow, TheCrossSectionDialogShowsAndATypedPointAppliedMovesTheSection) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "640x480", "--call", "SceneEnableXSection=true",
                                 "--call", "SceneSetXSectionDir=1,0,0", "--call", "SceneSetXSectionPos=10,24,15",
                                 "--execute", "xsection=32799", model});
  ASSERT_FALSE(run.WaitForLine("execute 32799").empty()) << run.Output() << run.Errors();
  const std::string dialogLine = run.WaitForLine("dialog 0x");
  ASSERT_FALSE(dialogLine.empty()) << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  int fieldX = 0, fieldY = 0, applyX = 0, applyY = 0;
  ASSERT_TRUE(ControlCentre(run.Output(), 1052, fieldX, fieldY)) << run.Output();
  ASSERT_TRUE(ControlCentre(run.Output(), 248, applyX, applyY)) << run.Output();

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  // The dialog on the screen: its X field and Apply where it says.
  Display* display = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(display, nullptr);
  ks::testing::XWindowPixels screen(x.Name(), DefaultRootWindow(display));
  ASSERT_TRUE(screen.Read()) << screen.Why();
  int okX = 0, okY = 0;
  ASSERT_TRUE(ControlCentre(run.Output(), IDOK_ID, okX, okY)) << run.Output();
  EXPECT_GT(screen.CountIn(okX - 12, okY - 5, okX + 12, okY + 5, ks::testing::IsDark), 5)
      << "OK's caption on the screen\n" << run.Output();

  // The dialog takes the keyboard as a window manager would give it on a click.
  ASSERT_EQ(x.Run("xdotool search --sync --onlyvisible --name \"^Cross Section$\" windowfocus --sync"), 0);
  x.Run("xdotool mousemove " + std::to_string(fieldX) + " " + std::to_string(fieldY) +
        " click 1 sleep 0.2 key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
        "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace type 80");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  x.Run("xdotool mousemove " + std::to_string(applyX) + " " + std::to_string(applyY) + " click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  ASSERT_EQ(after.Width(), before.Width());
  int changed = 0;
  for (int py = 0; py < before.Height(); ++py)
    for (int px = 0; px < before.Width(); ++px) changed += before.At(px, py) != after.At(px, py) ? 1 : 0;
  EXPECT_GT(changed, 500) << "the section moved from x = 10 to x = 80 in the view";
  XCloseDisplay(display);
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// The pixels of a rectangle that differ between two shots of one window.
int Changed(const ks::testing::XWindowPixels& before, const ks::testing::XWindowPixels& after, int left, int top,
            int right, int bottom) {
  int changed = 0;
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) changed += before.At(px, py) != after.At(px, py) ? 1 : 0;
  return changed;
}

TEST(KsuiTreeWindow, AClickAndSpaceOnAnAssemblysRowHideItsPartsInTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "900x480", "--tree", "asm", model});
  const std::string pane = run.WaitForLine("pane 0x");
  int width = 0, height = 0, firstRow = 0, rowHeight = 0;
  ASSERT_EQ(std::sscanf(pane.c_str(), "pane %*s %*d %*d %d %d rows %d %d", &width, &height, &firstRow, &rowHeight), 4)
      << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  // Row 0 is the scene, row 1 its assembly; the view's middle shows a part.
  const int rowTop = firstRow + rowHeight, viewX = width + (900 - width) / 2, viewY = 240;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  const std::uint32_t part = before.At(viewX, viewY);
  ASSERT_GT(CountAround(before, viewX, viewY, 10, part), 100) << "a part covers the view's middle";
  EXPECT_GT(before.CountIn(0, rowTop, width, rowTop + rowHeight, ks::testing::IsDark), 20) << "the row's caption";

  x.Run("xdotool mousemove --window " + id + " 200 " + std::to_string(rowTop + rowHeight / 2) +
        " click 1 sleep 0.3 key space");
  EXPECT_FALSE(run.WaitForLine("event OrbisModified").empty()) << run.Output() << run.Errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_GT(Changed(before, after, 0, rowTop, 80, rowTop + rowHeight), 10) << "the row's box is cleared";
  EXPECT_LT(CountAround(after, viewX, viewY, 10, part), 20) << "the hidden assembly is gone from the view";
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// The assembly opened in a pane of 100 pixels: its five rows do not fit
// under the tool bar and the header, so the vertical bar shows at the
// pane's right (beside a horizontal one: the column is wider than the
// pane), and a click on its lower arrow moves the rows up by one.
TEST(KsuiTreeWindow, AShortPaneShowsAScrollBarWhoseArrowScrollsTheRows) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "600x100", "--tree", "asm", "--expand",
                                 "Model/Bracket assembly", model});
  const std::string pane = run.WaitForLine("pane 0x");
  int left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(pane.c_str(), "pane %*s %d %d %d %d", &left, &top, &width, &height), 4)
      << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  constexpr int kBar = 17;
  const auto isTrack = [](std::uint32_t rgb) { return rgb == 0xC8C8C8u; };  // the scroll bar colour
  const int barLeft = left + width - kBar, bottom = top + height;
  const bool horizontal = before.CountIn(left + kBar, bottom - kBar, barLeft - kBar, bottom, isTrack) > 100;
  const int barBottom = horizontal ? bottom - kBar : bottom;
  EXPECT_GT(before.CountIn(barLeft, top, left + width, barBottom - kBar, isTrack), 20) << "the vertical bar's track";

  x.Run("xdotool mousemove --window " + id + " " + std::to_string(barLeft + kBar / 2) + " " +
        std::to_string(barBottom - kBar / 2) + " click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_GT(Changed(before, after, left, top, barLeft, barBottom), 30) << "the rows moved up";
  EXPECT_GT(Changed(before, after, barLeft, top, left + width, barBottom - kBar), 0) << "the thumb moved";
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// "KIND ID X Y W H" (a control or a tool-bar button) as ui-run prints it.
bool RectOf(const std::string& output, const std::string& kind, int id, RECT& r) {
  const std::string prefix = "\n" + kind + " " + std::to_string(id) + " ";
  const size_t at = output.find(prefix);
  int left = 0, top = 0, width = 0, height = 0;
  if (at == std::string::npos ||
      std::sscanf(output.c_str() + at + prefix.size(), "%d %d %d %d", &left, &top, &width, &height) != 4)
    return false;
  r = RECT{left, top, left + width, top + height};
  return true;
}

// The preview maximised on the screen: its page white on the grey ground
// with the view's blue background and boxes drawn on it; a click on Zoom In
// enlarges the page.
TEST(KsuiPrintWindow, ThePreviewShowsThePageMaximisedAndZoomInEnlargesIt) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "640x480", "--print-preview", model});
  const std::string dialogLine = run.WaitForLine("dialog 0x");
  ASSERT_FALSE(dialogLine.empty()) << run.Output() << run.Errors();
  ASSERT_FALSE(run.WaitForLine("button 1024").empty()) << run.Output() << run.Errors();
  RECT preview{}, zoomIn{}, close{};
  ASSERT_TRUE(RectOf(run.Output(), "control", 202, preview)) << run.Output();
  ASSERT_TRUE(RectOf(run.Output(), "button", 1020, zoomIn)) << run.Output();
  ASSERT_TRUE(RectOf(run.Output(), "button", 1024, close)) << run.Output();
  Display* display = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(display, nullptr);
  EXPECT_GE(preview.right - preview.left, DisplayWidth(display, DefaultScreen(display)) - 16) << "maximised";

  const auto white = [](std::uint32_t p) { return p == 0xFFFFFFu; };
  const auto blue = [](std::uint32_t p) { return (p & 0xFF) > ((p >> 16) & 0xFF) + 60; };
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ks::testing::XWindowPixels before(x.Name(), DefaultRootWindow(display));
  ASSERT_TRUE(before.Read()) << before.Why();
  const int pageBefore = before.CountIn(preview.left, preview.top, preview.right, preview.bottom, white);
  const int modelBefore = before.CountIn(preview.left, preview.top, preview.right, preview.bottom, blue);
  EXPECT_GT(pageBefore, 50000) << "the page on the screen";
  EXPECT_GT(modelBefore, 5000) << "the view drawn on the page";

  x.Run("xdotool mousemove " + std::to_string((zoomIn.left + zoomIn.right) / 2) + " " +
        std::to_string((zoomIn.top + zoomIn.bottom) / 2) + " click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ks::testing::XWindowPixels after(x.Name(), DefaultRootWindow(display));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_GT(after.CountIn(preview.left, preview.top, preview.right, preview.bottom, blue), modelBefore * 11 / 10)
      << "zoomed in, the drawing is larger";
  // Close ends the modal preview; the program then ends as asked.
  x.Run("xdotool mousemove " + std::to_string((close.left + close.right) / 2) + " " +
        std::to_string((close.top + close.bottom) / 2) + " click 1");
  EXPECT_FALSE(run.WaitForLine("print-preview shown").empty()) << run.Output() << run.Errors();
  XCloseDisplay(display);
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// The colour picker in its pop-up on the screen: a real click on the red
// cell fires PickedColor.
TEST(KsuiPrintWindow, AClickOnAColourPickerCellFiresPickedColor) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "640x480", "--picker", "color", model});
  ASSERT_FALSE(run.WaitForLine("picker 0x").empty()) << run.Output() << run.Errors();
  ASSERT_FALSE(run.WaitForLine("window 0x").empty()) << run.Output() << run.Errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The pop-up lies at the screen's corner, the picker 2 pixels into it;
  // cell 16 (red) is the third row's first, 18 pixels a cell.
  x.Run("xdotool mousemove 13 49 click 1");
  EXPECT_FALSE(run.WaitForLine("event PickedColor 255").empty()) << run.Output() << run.Errors();
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

// The view tree beside the view: a click on the top view's row applies it,
// which turns the model in the view.
TEST(KsuiViewWindow, AClickOnTheTopViewChangesTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  ks::testing::ChildProcess run({kBin + "/ui-run", "--window", "--size", "900x480", "--tree", "views", model});
  const std::string pane = run.WaitForLine("pane 0x");
  int width = 0, height = 0, firstRow = 0, rowHeight = 0;
  ASSERT_EQ(std::sscanf(pane.c_str(), "pane %*s %*d %*d %d %d rows %d %d", &width, &height, &firstRow, &rowHeight), 4)
      << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  // Rows: the standard views folder, then home, front, back and top.
  const int topRow = firstRow + 4 * rowHeight;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  EXPECT_GT(before.CountIn(0, topRow, width, topRow + rowHeight, ks::testing::IsDark), 20) << "the row's caption";
  x.Run("xdotool mousemove --window " + id + " 80 " + std::to_string(topRow + rowHeight / 2) + " click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_GT(Changed(before, after, width + 10, 10, 890, 470), 500) << "the view turned to the top";
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace

namespace {

TEST(KsuiMarkupWindow, AClickAndSpaceOnTheDimensionsGroupHideEveryDimensionFromTheView) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string suppressions = std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp";
  ks::testing::EnvironmentGuard leaks("LSAN_OPTIONS", suppressions.c_str());
  ks::testing::ScratchFolder dir;
  const std::string model = dir.File("sample.qvm");
  ASSERT_EQ(ks::testing::ChildProcess({kBin + "/qvm-dump", "--write", model}).Wait(), 0);
  // Three distances across the model, their labels about the view's middle.
  const std::string markups = dir.File("markups.xml");
  {
    std::FILE* out = std::fopen(markups.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("<ks:MARKUPS xmlns:ks='http://www.orvane.com/kestrane'>\n", out);
    for (const char* line : {"<ks:FIRST>10 10 30</ks:FIRST><ks:SECOND>90 10 30</ks:SECOND><ks:POSITION>50 18 30</ks:POSITION>",
                             "<ks:FIRST>10 40 30</ks:FIRST><ks:SECOND>90 40 30</ks:SECOND><ks:POSITION>50 32 30</ks:POSITION>",
                             "<ks:FIRST>50 0 30</ks:FIRST><ks:SECOND>50 48 30</ks:SECOND><ks:POSITION>30 24 30</ks:POSITION>"})
      std::fprintf(out, "<ks:MARKUP TYPE='distance'>%s</ks:MARKUP>\n", line);
    std::fputs("</ks:MARKUPS>\n", out);
    std::fclose(out);
  }
  ks::testing::ChildProcess run(
      {kBin + "/ui-run", "--window", "--size", "900x480", "--tree", "markups3d", "--markups-in", markups, model});
  const std::string pane = run.WaitForLine("pane 0x");
  int width = 0, height = 0, firstRow = 0, rowHeight = 0;
  ASSERT_EQ(std::sscanf(pane.c_str(), "pane %*s %*d %*d %d %d rows %d %d", &width, &height, &firstRow, &rowHeight), 4)
      << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  ASSERT_FALSE(run.WaitForLine("camera eye").empty()) << run.Output();
  // Row 0 is the notes group (no notes), row 1 the dimensions group.
  const int rowTop = firstRow + rowHeight;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ks::testing::XWindowPixels before(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(before.Read()) << before.Why();
  EXPECT_GT(before.CountIn(0, rowTop, width, rowTop + rowHeight, ks::testing::IsDark), 20) << "the group's caption";

  x.Run("xdotool mousemove --window " + id + " 120 " + std::to_string(rowTop + rowHeight / 2) +
        " click 1 sleep 0.3 key space");
  EXPECT_FALSE(run.WaitForLine("event OrbisModified").empty()) << run.Output() << run.Errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ks::testing::XWindowPixels after(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(after.Read()) << after.Why();
  EXPECT_GT(Changed(before, after, 0, rowTop, 80, rowTop + rowHeight), 10) << "the group's box is cleared";
  EXPECT_GT(Changed(before, after, width, 0, 900, 480), 200) << "the dimensions' lines and labels left the view";
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace
