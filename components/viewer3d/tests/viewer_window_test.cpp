// The 3D viewer component in a frame on an X display of the test's own, as
// a person sees it and drives it with xdotool: a QVM drawn above the status
// strip, a click on the strip's mode box that moves to the next mode and
// renames it, and a drag over the view that turns the model; the main
// road, `kestrane FILE` showing the QVM in the viewer's tab; and
// `component-run --window` asked to send the design: the share-or-send
// dialog on the screen with its pictures, Return sharing through the host.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "components/viewer3d/tests/viewer_fixture.h"
#include "platform/ui/x11/present.h"
#include "testing/child_process.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

// The GL driver's connection to the X server, opened for the control's
// window context, is the driver's to free and outlives the test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libxcb.so\n"; }

namespace {

constexpr int kWidth = 640, kHeight = 480;

class ViewerWindowOnScreen : public viewer_test::ViewerTest {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    if (host_) host_->Release();
    component.Reset();
    host_.reset();
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs xdotool while the loop handles what it sends.
  int Xdotool(const std::string& commands) {
    auto done = std::async(std::launch::async, [&] { return x_.Run("xdotool " + commands); });
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
      component_host::ComponentHost::Pump();
      ks::ui::x11::Sync();
    }
    component_host::ComponentHost::RunFor(300);
    return done.get();
  }
  ks::testing::XWindowPixels Until(const std::function<bool(const ks::testing::XWindowPixels&)>& shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      component_host::ComponentHost::RunFor(20);
      ks::ui::x11::Sync();
      ks::testing::XWindowPixels screen(x_.Name(), window_);
      if ((screen.Read() && shown(screen)) || std::chrono::steady_clock::now() > until) return screen;
    }
  }
  // The dark pixels of the mode box, where its name is written.
  static int ModeInk(const ks::testing::XWindowPixels& s) {
    return s.CountIn(kWidth - 289, kHeight - 24, kWidth - 161, kHeight - 6, ks::testing::IsDark);
  }

  ks::testing::XvfbDisplay x_;
  unsigned long window_ = 0;
};

TEST_F(ViewerWindowOnScreen, ShowsAModelTheModeBoxCyclesAndADragTurnsIt) {
  host_.emplace(kWidth, kHeight);
  Start();
  window_ = ks::ui::x11::XWindowOf(Host().ComponentWindow());
  ASSERT_NE(window_, 0u);
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("sample.qvm", 8))));
  ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); }));
  auto strip = [](const ks::testing::XWindowPixels& s) { return s.At(kWidth / 2, kHeight - 2) == 0xDBDBE7u; };
  const auto first = Until([&](const auto& s) { return strip(s) && ModeInk(s) > 10; });
  ASSERT_TRUE(strip(first) && ModeInk(first) > 10) << "the strip with the mode's name: " << first.Why();

  const std::string id = std::to_string(window_);
  ASSERT_EQ(Xdotool("mousemove --window " + id + " " + std::to_string(kWidth - 225) + " " +
                    std::to_string(kHeight - 15) + " click 1"),
            0);
  EXPECT_EQ(component->GetNavigationMode(), 1) << "rotate moved on to pan";
  const auto panned = Until([&](const auto& s) { return ModeInk(s) != ModeInk(first); });
  EXPECT_NE(ModeInk(panned), ModeInk(first)) << "the box shows another name";

  // Back to rotate (pan, zoom, rotate), the clicks far enough apart to be
  // no double click, then a drag over the view.
  for (int i = 0; i < 2; ++i)
    Xdotool("sleep 0.7 mousemove --window " + id + " " + std::to_string(kWidth - 225) + " " +
            std::to_string(kHeight - 15) + " click 1");
  ASSERT_EQ(component->GetNavigationMode(), 0);
  const auto before = Until([](const auto&) { return true; });
  ASSERT_EQ(Xdotool("mousemove --window " + id + " 320 200 mousedown 1 mousemove --window " + id +
                    " 360 220 sleep 0.1 mousemove --window " + id + " 420 240 sleep 0.6 mouseup 1"),
            0);
  const auto after = Until([&](const auto& s) {
    int changed = 0;
    for (int y = 20; y < kHeight - 40; y += 8)
      for (int x = 20; x < kWidth - 20; x += 8) changed += s.At(x, y) != before.At(x, y);
    return changed > 20;
  });
  int changed = 0;
  for (int y = 20; y < kHeight - 40; y += 8)
    for (int x = 20; x < kWidth - 20; x += 8) changed += after.At(x, y) != before.At(x, y);
  EXPECT_GT(changed, 20) << "the drag turned the model";
}

// `kestrane sample.qvm` in a process of its own: the frame titled with the
// document, and in it the viewer's strip with, above it, the model drawn
// over the view's background.
TEST_F(ViewerWindowOnScreen, TheProgramShowsTheFileInTheViewer) {
  const std::string model = Grid("sample.qvm", 8);
  ks::testing::ChildProcess kestrane({std::string(KESTRANE_BIN_DIR) + "/kestrane", model},
                                     {"KESTRANE_REGISTRY_ROOT=" + scratch.File("registry"),
                                      "XDG_DATA_HOME=" + scratch.File("data")});
  ASSERT_TRUE(kestrane.Started());
  const auto until = [&](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && !kestrane.Ended()) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  };
  std::string id;
  ASSERT_TRUE(until([&] {
    id = x_.Output("xdotool search --onlyvisible --name 'sample.qvm - Kestrane Professional' 2>/dev/null | head -n 1");
    return !id.empty();
  })) << "no frame titled with the document: " << kestrane.Errors();
  ASSERT_EQ(x_.Run("xdotool windowsize " + id + " 900 700"), 0);

  // The viewer's strip is the lowest band of its colour; the view above it
  // shows the fitted grid in its middle: the model's shaded green-blue over
  // the background's blue gradient, where blue always outweighs green.
  const unsigned long frame = std::stoul(id);
  int strip = -1, modelPixels = 0;
  const auto isModel = [](std::uint32_t c) {
    const int g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > 100 && g + 16 >= b;
  };
  const bool shown = until([&] {
    ks::testing::XWindowPixels screen(x_.Name(), frame);
    if (!screen.Read() || screen.Width() < 900 || screen.Height() < 700) return false;
    strip = -1;
    for (int y = screen.Height() - 1; y > screen.Height() / 2 && strip < 0; --y)
      if (screen.At(screen.Width() / 2, y) == 0xDBDBE7u && screen.At(screen.Width() / 2, y - 40) != 0xDBDBE7u)
        strip = y - 28;
    if (strip < 0) return false;
    modelPixels = screen.CountIn(screen.Width() / 2 - 50, strip - 300, screen.Width() / 2 + 50, strip - 200, isModel);
    // The view's corner (right of the navigation bar) shows the background.
    return modelPixels > 5000 && !isModel(screen.At(screen.Width() - 20, strip - 20));
  });
  EXPECT_TRUE(shown) << "strip at " << strip << ", model pixels " << modelPixels << "; " << kestrane.Errors();
  kill(kestrane.Pid(), SIGTERM);
  EXPECT_EQ(kestrane.Wait(30000), 0) << kestrane.Errors();
}

// "SendMail" posted to the viewer in component-run's window: the dialog
// shows on the screen, share checked beside its picture, and Return (a
// real key) shares the file through the host.
TEST_F(ViewerWindowOnScreen, SendMailShowsTheDialogAndReturnShares) {
  const std::string model = Grid("shared.qvm");
  ks::testing::ChildProcess run({std::string(KESTRANE_BIN_DIR) + "/component-run", "KestranePro.Viewer", "--window",
                                 "--perform", "Open:\"" + model + "\"", "--post", "SendMail"},
                                {"KESTRANE_REGISTRY_ROOT=" + scratch.File("registry"), "DISPLAY=" + x_.Name()});
  ASSERT_TRUE(run.Started());
  std::string id;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (id.empty() && std::chrono::steady_clock::now() < end) {
    id = x_.Output("xdotool search --onlyvisible --name 'Share Your Design' 2>/dev/null | head -n 1");
    if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(id.empty()) << "no dialog on the screen: " << run.Errors();
  // The share picture's blue, drawn at the dialog's first picture.
  ks::testing::XWindowPixels screen(x_.Name(), std::stoul(id));
  bool pictured = false;
  for (int tries = 0; tries < 100 && !pictured; ++tries) {
    pictured = screen.Read() && screen.CountIn(0, 0, screen.Width() / 4, screen.Height() / 2, [](std::uint32_t c) {
      return c == 0x285AAAu;
    }) > 20;
    if (!pictured) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(pictured) << "the share picture beside its choice";
  x_.Run("xdotool windowfocus --sync " + id);
  ASSERT_EQ(x_.Run("xdotool key Return"), 0);
  const std::string share = run.WaitForLine("host Perform StartNewShare", 30000);
  EXPECT_EQ(share, "host Perform StartNewShare (LOCAL),shared.qvm," + model + " async") << run.Errors();
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(30000), 0) << run.Errors();
}

}  // namespace
