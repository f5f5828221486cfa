// The program kestrane itself, started as a person starts it, on an X
// display of the test's own: three components' tabs on the screen, a tab
// clicked, the title as the display reads it, and the close box ending
// the run with 0 and the frame's placement saved.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "app/tests/app_environment.h"
#include "platform/ui/command_bars.h"
#include "testing/child_process.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr std::uint32_t kTeal = 0x008080;  // the test document component's window

bool Until(const std::function<bool()>& done, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The runs of columns of the band [top, bottom) holding dark pixels, runs
// closer than `gap` joined: one per tab caption.
std::vector<std::pair<int, int>> DarkRuns(const ks::testing::XWindowPixels& shot, int top, int bottom, int gap) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < shot.Width(); ++x) {
    if (shot.CountIn(x, top, x + 1, bottom, ks::testing::IsDark) == 0) continue;
    if (!runs.empty() && x - runs.back().second <= gap) runs.back().second = x;
    else runs.emplace_back(x, x);
  }
  return runs;
}

// The close box: WM_DELETE_WINDOW, as a window manager sends it.
bool SendCloseBox(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(x);
  return sent;
}

class KestraneProgramTest : public ::testing::Test {
 protected:
  kestrane_test::AppEnvironment world_;
  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool", "xprop"}};
};

TEST_F(KestraneProgramTest, ThreeTabsAClickTheTitleAndTheCloseBox) {
  if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
  ASSERT_TRUE(world_.Ready());
  kestrane_test::AppEnvironment::RegisterSample(u"Home", u"0");
  kestrane_test::AppEnvironment::RegisterDocuments();
  kestrane_test::AppEnvironment::RegisterSample(u"Control", u"1000");
  // A document on the command line: the document component opens it and
  // is active, and no start page is asked for.
  const std::string document = world_.Scratch().File("Plate.qvm");
  std::ofstream(document) << "x";
  ks::testing::ChildProcess kestrane({std::string(KESTRANE_BIN_DIR) + "/kestrane", document},
                                     {"KESTRANE_REGISTRY_ROOT=" + world_.Scratch().File("registry")});
  ASSERT_TRUE(kestrane.Started());

  std::string id;
  ASSERT_TRUE(Until([&] {
    id = x_.Output("xdotool search --onlyvisible --name '^Kestrane Professional' 2>/dev/null | head -n 1");
    return !id.empty() || kestrane.Ended();
  })) << kestrane.Errors();
  ASSERT_FALSE(id.empty()) << "no frame on the screen: " << kestrane.Errors();
  const unsigned long frame = std::stoul(id);
  ASSERT_EQ(x_.Run("xdotool windowsize " + id + " 900 600"), 0);

  // The title the display has for the frame.
  EXPECT_EQ(x_.Output("xprop -id " + id + " WM_NAME"), "WM_NAME(STRING) = \"Kestrane Professional\"");

  // Three captions in the row of tabs below the menu bar and the standard
  // tool bar (large images: no setting), and the document component's teal
  // below them.
  constexpr int kTabsTop = ks::ui::kMenuBarHeight + ks::ui::kLargeToolBarHeight;
  const auto shot = [&] {
    ks::testing::XWindowPixels pixels(x_.Name(), frame);
    pixels.Read();
    return pixels;
  };
  std::vector<std::pair<int, int>> captions;
  ASSERT_TRUE(Until([&] {
    const ks::testing::XWindowPixels pixels = shot();
    captions = DarkRuns(pixels, kTabsTop + 2, kTabsTop + 22, 10);
    return captions.size() == 3 && pixels.At(450, 300) == kTeal;
  })) << captions.size() << " captions, the centre 0x" << std::hex << shot().At(450, 300);

  // A click on the first tab shows its component; one on the second the
  // documents again.
  const auto click = [&](const std::pair<int, int>& caption) {
    return x_.Run("xdotool mousemove --window " + id + " " + std::to_string((caption.first + caption.second) / 2) +
                  " " + std::to_string(kTabsTop + 12) + " click 1");
  };
  ASSERT_EQ(click(captions[0]), 0);
  EXPECT_TRUE(Until([&] { return shot().At(450, 300) != kTeal; })) << "the first tab's component on the screen";
  ASSERT_EQ(click(captions[1]), 0);
  EXPECT_TRUE(Until([&] { return shot().At(450, 300) == kTeal; })) << "the second tab's component on the screen";

  // The close box: the run ends with 0 and the placement stays.
  ASSERT_TRUE(SendCloseBox(x_.Name(), frame));
  EXPECT_EQ(kestrane.Wait(30000), 0) << kestrane.Errors();
  EXPECT_EQ(kestrane_test::SavedPlacementSize(), 44u);
}

}  // namespace
