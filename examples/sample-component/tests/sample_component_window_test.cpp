// The sample component in a frame on an X display of the test's own, as a
// person sees it: its notes above the status strip, read back from the
// screen after verbs ran through its contract.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "examples/sample-component/sample_component_ids.h"
#include "components/host/component_host.h"
#include "platform/com/apartment.h"
#include "platform/ui/x11/present.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr int kWidth = 420, kHeight = 240;

class SampleComponentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs the message loop until the screen shows what `shown` looks for,
  // or 10 seconds have passed; the last picture read.
  ks::testing::XWindowPixels Until(unsigned long window,
                                   const std::function<bool(const ks::testing::XWindowPixels&)>& shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      component_host::ComponentHost::Pump();
      ks::ui::x11::Sync();
      ks::testing::XWindowPixels screen(x_.Name(), window);
      if ((screen.Read() && shown(screen)) || std::chrono::steady_clock::now() > until) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static bool Strip(const ks::testing::XWindowPixels& screen) { return screen.At(kWidth / 2, kHeight - 3) == 0xD2D2D2; }

  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{}};
};

TEST_F(SampleComponentWindow, ShowsItsNotesAndStatusStripOnTheScreen) {
  ks::ComInit com;
  component_host::ComponentHost host(kWidth, kHeight);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  ASSERT_EQ(host.Start(), S_OK);
  const unsigned long window = ks::ui::x11::XWindowOf(host.ComponentWindow());
  ASSERT_NE(window, 0u) << "the component window is an X window on the display";
  const auto empty = Until(window, Strip);
  ASSERT_TRUE(Strip(empty)) << "the empty component shows its strip: " << empty.Why();
  EXPECT_EQ(empty.CountIn(0, 0, kWidth, kHeight, ks::testing::IsDark), 0) << "no notes and no message yet";

  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(host.Component()->Perform(ks::Bstr(u"AddNote"), ks::Bstr(u"First note,Second note"), VARIANT_FALSE, &done),
            S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  // The notes' lines (from 10 pixels down, 20 a line) and the strip's text.
  auto written = [](const ks::testing::XWindowPixels& s) {
    return s.CountIn(0, 10, kWidth, 30, ks::testing::IsDark) > 30 &&
           s.CountIn(0, 30, kWidth, 50, ks::testing::IsDark) > 30 &&
           s.CountIn(7, kHeight - 23, 200, kHeight - 6, ks::testing::IsDark) > 20;
  };
  const auto screen = Until(window, written);
  ASSERT_TRUE(written(screen)) << "two notes and the count in the strip: " << screen.Why();
  EXPECT_EQ(screen.CountIn(0, 50, kWidth, kHeight - 30, ks::testing::IsDark), 0) << "nothing below the second note";
  EXPECT_EQ(screen.At(kWidth / 2, kHeight - 25), 0xBEBEBEu) << "the message's frame";
  EXPECT_TRUE(Strip(screen));
  EXPECT_EQ(screen.At(kWidth - 20, 15), 0xFFFFFFu) << "the component's own background";
}

}  // namespace
