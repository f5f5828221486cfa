// The sample component in a frame on an X display of the test's own, as a
// person sees it: its notes above the status strip, read back from the
// screen after verbs ran through its contract.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "examples/sample-component/sample_component_ids.h"
#include "framework/host/component_host.h"
#include "platform/com/apartment.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/x11/present.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 420, kHeight = 240;

struct Rgb {
  int r, g, b;
};

// What the screen shows of one X window.
class ScreenImage {
 public:
  ScreenImage(Display* display, unsigned long window)
      : image_(XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap)) {}
  ~ScreenImage() {
    if (image_) XDestroyImage(image_);
  }
  ScreenImage(const ScreenImage&) = delete;
  ScreenImage& operator=(const ScreenImage&) = delete;
  bool Valid() const { return image_ != nullptr; }
  Rgb At(int x, int y) const {
    const unsigned long p = XGetPixel(image_, x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Pixels of ink (dark) in a band of rows.
  int Dark(int top, int bottom, int left = 0, int right = kWidth) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const Rgb c = At(x, y);
        dark += c.r < 110 && c.g < 110 && c.b < 110;
      }
    return dark;
  }

 private:
  XImage* image_;
};

class SampleComponentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
    viewer_ = XOpenDisplay(x_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
  }
  void TearDown() override {
    if (viewer_) XCloseDisplay(viewer_);
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs the message loop until `done` or 10 seconds have passed.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      component_host::ComponentHost::Pump();
      ks::ui::x11::Sync();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  ks::testing::XvfbDisplay x_{{}};
  Display* viewer_ = nullptr;
};

TEST_F(SampleComponentWindow, ShowsItsNotesAndStatusStripOnTheScreen) {
  ks::ComInit com;
  component_host::ComponentHost host(kWidth, kHeight);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  ASSERT_EQ(host.Start(), S_OK);
  const unsigned long window = ks::ui::x11::XWindowOf(host.ComponentWindow());
  ASSERT_NE(window, 0u) << "the component window is an X window on the display";
  auto strip = [&](const ScreenImage& screen) {
    const Rgb band = screen.At(kWidth / 2, kHeight - 3);
    return band.r == 0xD2 && band.g == 0xD2 && band.b == 0xD2;
  };
  ASSERT_TRUE(PumpUntil([&] {
    ScreenImage screen(viewer_, window);
    return screen.Valid() && strip(screen);
  })) << "the empty component shows its strip";
  {
    ScreenImage screen(viewer_, window);
    EXPECT_EQ(screen.Dark(0, kHeight), 0) << "no notes and no message yet";
  }

  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(host.Component()->Perform(ks::Bstr(u"AddNote"), ks::Bstr(u"First note,Second note"), VARIANT_FALSE, &done),
            S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  // The notes' lines (from 10 pixels down, 20 a line) and the strip's text.
  auto shown = [&](const ScreenImage& screen) {
    return screen.Dark(10, 30) > 30 && screen.Dark(30, 50) > 30 && screen.Dark(kHeight - 23, kHeight - 6, 7, 200) > 20;
  };
  ASSERT_TRUE(PumpUntil([&] {
    ScreenImage screen(viewer_, window);
    return screen.Valid() && shown(screen);
  })) << "two notes and the count in the strip";
  ScreenImage screen(viewer_, window);
  EXPECT_EQ(screen.Dark(50, kHeight - 30), 0) << "nothing below the second note";
  const Rgb outline = screen.At(kWidth / 2, kHeight - 25);
  EXPECT_EQ(outline.r, 0xBE) << "the message's frame";
  EXPECT_TRUE(strip(screen));
  const Rgb paper = screen.At(kWidth - 20, 15);
  EXPECT_EQ(paper.r + paper.g + paper.b, 3 * 255) << "the component's own background";
}

}  // namespace
