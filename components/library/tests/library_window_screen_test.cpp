// The Library window as `component-run KestranePro.Library --window` shows
// it on an X display of the test's own, driven with xdotool as a person
// would: the tool bar, the folder header, the tree and the list either
// side of the split bar, and the status strip with its text; a drag of the
// split bar that "Close" (sent when the run ends) stores.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "components/library/tests/library_fixture.h"
#include "testing/child_process.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

class LibraryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    const char* build = std::getenv("KESTRANE_REGISTRY_ROOT");
    ASSERT_NE(build, nullptr) << "the build's registry";
    ks::testing::CopyRegistry(build, registry_);
  }
  std::optional<std::u16string> StoredLayout(const char16_t* name) {
    ks::testing::ScopedRegistryRoot root(registry_);
    return ks::testing::ReadText(HKEY_CURRENT_USER, library_test::kLayoutKey, name);
  }
  void StoreLayout(const char16_t* name, const char16_t* value) {
    ks::testing::ScopedRegistryRoot root(registry_);
    ks::testing::PutText(HKEY_CURRENT_USER, library_test::kLayoutKey, name, value);
  }
  ks::testing::XWindowPixels Until(unsigned long window,
                                   const std::function<bool(const ks::testing::XWindowPixels&)>& shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      ks::testing::XWindowPixels screen(x_.Name(), window);
      if ((screen.Read() && shown(screen)) || std::chrono::steady_clock::now() > until) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  ks::testing::XvfbDisplay x_;
  ks::testing::ScratchFolder scratch_;
  const std::string registry_ = scratch_.File("registry");
};

TEST_F(LibraryWindow, ShowsItsPanesAndTheStripAndADraggedSplitIsStoredOnClose) {
  StoreLayout(u"SplitBarPos", u"250");
  ks::testing::ChildProcess run({std::string(KESTRANE_BIN_DIR) + "/component-run", "KestranePro.Library",
                                 "--window", "--size", "800x600", "--bar"},
                                {"KESTRANE_REGISTRY_ROOT=" + registry_, "XDG_DATA_HOME=" + scratch_.File("data"),
                                 "DISPLAY=" + x_.Name()});
  // The bar's lines come before the window's: its height is the tool bar's.
  const std::string button = run.WaitForLine("bar 1021 ");
  ASSERT_FALSE(button.empty()) << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_EQ(window.substr(window.rfind(' ') + 1), "800x600") << run.Output() << run.Errors();
  const unsigned long id = std::stoul(window.substr(7, window.find(' ', 7) - 7), nullptr, 16);
  EXPECT_EQ(run.WaitForLine("status"), "status Ready");

  // The strip's colour with the dark ink of "Ready", white panes either
  // side of the split, the tool bar's buttons drawn at the top and the
  // header's "Folders" below it.
  constexpr int bar = 35;
  auto shown = [&](const ks::testing::XWindowPixels& s) {
    return s.At(kWidth / 2, kHeight - 2) == 0xDBDBE7u &&
           s.CountIn(8, kHeight - 22, 120, kHeight - 8, ks::testing::IsDark) > 10 &&
           s.At(400, 300) == 0xFFFFFFu && s.At(120, 300) == 0xFFFFFFu &&
           s.CountIn(0, 0, kWidth, bar, [](uint32_t p) { return p != 0xFFFFFFu; }) > 100;
  };
  const auto first = Until(id, shown);
  ASSERT_TRUE(shown(first)) << first.Why() << run.Output() << run.Errors();
  EXPECT_GT(first.CountIn(0, bar, 240, bar + 16, ks::testing::IsDark), 5) << "the header's \"Folders\"";

  const std::string target = " --window " + std::to_string(id) + " ";
  ASSERT_EQ(x_.Run("xdotool mousemove" + target + "250 300 mousedown 1 mousemove" + target +
                   "300 300 sleep 0.1 mousemove" + target + "350 300 sleep 0.2 mouseup 1"),
            0);
  const auto moved = Until(id, [](const auto& s) { return s.At(320, 300) == 0xFFFFFFu; });
  EXPECT_EQ(moved.At(320, 300), 0xFFFFFFu) << "the tree reaches past the old split";

  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.WaitForLine("close"), "close -> true") << run.Output() << run.Errors();
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
  const std::optional<std::u16string> stored = StoredLayout(u"SplitBarPos");
  ASSERT_TRUE(stored.has_value());
  EXPECT_NEAR(std::stol(ks::ToUtf8(*stored)), 350, 3) << "about 100 more than the 250 before";
}

}  // namespace
