// What a person sees of the reader control: reader-run --window on an X
// display of the test's own, the sample model and a second document in the
// hosted application: its tool bar at the top, the model drawn in its tab,
// and a click on the first document's tab bringing that document back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/tests/app_environment.h"
#include "platform/ui/command_bars.h"
#include "testing/child_process.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr int kWidth = 900, kHeight = 600;
// In the control the menu bar is hidden: the component tabs start below
// the tool bar, the document tabs below them.
constexpr int kDocumentTabsMiddle = ks::ui::kLargeToolBarHeight + 24 + 12;

bool Until(const std::function<bool()>& done, int seconds = 30) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool IsColoured(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}

// The sample's orange box.
bool IsOrange(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 150 && g > 60 && g < 150 && b < 80;
}

TEST(ReaderWindow, TheWholeApplicationInTheHostWindowWithTheModelAndItsTabs) {
  ks::testing::XvfbDisplay x({"xdotool"});
  if (!x.Running()) GTEST_SKIP() << "no X server for the test: " << x.Why();
  kestrane_test::AppEnvironment world;
  ASSERT_TRUE(world.Ready());
  ASSERT_EQ(kestrane_test::RegisterTestServer("libKS_MDoc.so"), S_OK);
  const std::string second = world.Scratch().File("second.qvm");
  std::filesystem::copy_file(KESTRANE_READER_SAMPLE, second);
  ks::testing::ChildProcess reader(
      {std::string(KESTRANE_BIN_DIR) + "/reader-run", "--window", "--size", "900x600", KESTRANE_READER_SAMPLE,
       "--call", "Documents.AddDoc=" + second},
      {"KESTRANE_REGISTRY_ROOT=" + world.Scratch().File("registry"), "DISPLAY=" + x.Name()});
  ASSERT_TRUE(reader.Started());
  const std::string loaded = reader.WaitForLine("event DocumentLoaded ", 120000);
  ASSERT_FALSE(loaded.empty()) << reader.Errors();
  const std::string first = loaded.substr(std::string("event DocumentLoaded ").size());
  const std::string line = reader.WaitForLine("window 0x", 120000);
  ASSERT_FALSE(line.empty()) << reader.Errors();
  const unsigned long window = std::stoul(line.substr(7), nullptr, 16);
  EXPECT_NE(line.find(" 900x600"), std::string::npos) << line;

  const auto shot = [&] {
    ks::testing::XWindowPixels pixels(x.Name(), window);
    pixels.Read();
    return pixels;
  };
  // The tool bar's pictures along the top, the model below the tabs.
  int bars = 0, model = 0;
  ASSERT_TRUE(Until([&] {
    const ks::testing::XWindowPixels pixels = shot();
    bars = pixels.CountIn(0, 0, kWidth / 2, ks::ui::kLargeToolBarHeight, IsColoured);
    model = pixels.CountIn(0, kDocumentTabsMiddle + 20, kWidth, kHeight - 30, IsOrange);
    return bars > 100 && model > 500;
  })) << bars << " coloured pixels in the bars, " << model << " of the model";

  // The second document is the active one; a click on the first tab brings the first back.
  ASSERT_EQ(x.Run("xdotool mousemove --window " + std::to_string(window) + " 50 " +
                  std::to_string(kDocumentTabsMiddle) + " click 1"),
            0);
  EXPECT_FALSE(reader.WaitForLine("event DocumentActivate " + first, 30000).empty()) << reader.Output();
  reader.Wait(1000);
}

}  // namespace
