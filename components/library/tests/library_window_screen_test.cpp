// The Library window in a frame on an X display of the test's own, as a
// person sees it and drives it with xdotool: the tool bar, the folder
// header, the tree and the list either side of the split bar, and the
// status strip with its text; a drag of the split bar that "Close" stores.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "components/library/tests/library_fixture.h"
#include "platform/ui/x11/present.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

class LibraryWindow : public library_test::LibraryTest {
 protected:
  void SetUp() override {
    library_test::LibraryTest::SetUp();
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    library_test::LibraryTest::TearDown();
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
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

  ks::testing::XvfbDisplay x_;
  unsigned long window_ = 0;
};

TEST_F(LibraryWindow, ShowsItsPanesAndTheStripAndADraggedSplitIsStoredOnClose) {
  Start();
  window_ = ks::ui::x11::XWindowOf(Host().ComponentWindow());
  ASSERT_NE(window_, 0u);
  const int bar = component->BarHeight();
  ASSERT_EQ(bar, 35);
  // The strip's colour with the dark ink of "Ready", white panes either
  // side of the split, and the tool bar's buttons drawn at the top.
  auto shown = [&](const ks::testing::XWindowPixels& s) {
    return s.At(kWidth / 2, kHeight - 2) == 0xDBDBE7u &&
           s.CountIn(8, kHeight - 22, 120, kHeight - 8, ks::testing::IsDark) > 10 &&
           s.At(400, 300) == 0xFFFFFFu && s.At(120, 300) == 0xFFFFFFu &&
           s.CountIn(0, 0, kWidth, bar, [](uint32_t p) { return p != 0xFFFFFFu; }) > 100;
  };
  // The split follows the mouse once the first show's load is done (a wait
  // cursor until then).
  const auto first = Until([&](const auto& s) { return shown(s) && !component->IsStartupPending(); });
  ASSERT_TRUE(shown(first)) << first.Why();
  ASSERT_FALSE(component->IsStartupPending());
  EXPECT_GT(first.CountIn(0, bar, 240, bar + 16, ks::testing::IsDark), 5) << "the header's \"Folders\"";

  const std::string id = std::to_string(window_);
  ASSERT_EQ(Xdotool("mousemove --window " + id + " 250 300 mousedown 1 mousemove --window " + id +
                    " 300 300 sleep 0.1 mousemove --window " + id + " 350 300 sleep 0.2 mouseup 1"),
            0);
  EXPECT_NEAR(component->GetSplitPosition(), 350, 3);
  const auto moved = Until([](const auto& s) { return s.At(320, 300) == 0xFFFFFFu; });
  EXPECT_EQ(moved.At(320, 300), 0xFFFFFFu) << "the tree reaches past the old split";
  ASSERT_TRUE(Perform(u"Close"));
  const long stored = std::stol(ks::ToUtf8(StoredLayout(u"SplitBarPos")));
  EXPECT_NEAR(stored, 350, 3) << "about 100 more than the 250 before";
}

}  // namespace
