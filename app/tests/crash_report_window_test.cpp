// The crash reporter on an X display of the test's own: the question the
// program shows after a fault ("kestrane -CrashReport ...") on the screen
// with its white band and texts, and a click on "&Don't Send" ending the
// run with 128 + the signal and nothing mailed.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/tests/app_environment.h"
#include "testing/child_process.h"
#include "testing/test_mail_provider.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

bool UntilOnScreen(const std::function<bool()>& done, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool IsWhite(std::uint32_t c) { return c == 0xFFFFFF; }

class CrashReportWindow : public ::testing::Test {
 protected:
  kestrane_test::AppEnvironment world_;
  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool"}};
};

TEST_F(CrashReportWindow, TheQuestionIsOnTheScreenAndDontSendClosesIt) {
  if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
  ASSERT_TRUE(world_.Ready());
  ks::testing::ScratchFolder temporary, outbox;
  ks::testing::InstallTestMailProvider(outbox.path());
  const std::string xml = temporary.File("KSDG_1347.xml");
  std::ofstream(xml) << "<?xml version=\"1.0\"?>\n<kspdiag>\n</kspdiag>\n";
  ks::testing::ChildProcess reporter(
      {std::string(KESTRANE_BIN_DIR) + "/kestrane", "-CrashReport", "11", xml, temporary.File("KSDG_1347.mdmp")},
      {"KESTRANE_REGISTRY_ROOT=" + world_.Scratch().File("registry"), "TMPDIR=" + temporary.path()});
  ASSERT_TRUE(reporter.Started());

  std::string id;
  ASSERT_TRUE(UntilOnScreen([&] {
    id = x_.Output("xdotool search --onlyvisible --name '^Kestrane$' 2>/dev/null | head -n 1");
    return !id.empty() || reporter.Ended();
  })) << reporter.Errors();
  ASSERT_FALSE(id.empty()) << "no question on the screen: " << reporter.Errors();
  const unsigned long window = std::stoul(id);

  // The white band across the top with the bold headline on it, and the
  // texts below it on the dialog's face.
  ks::testing::XWindowPixels shot(x_.Name(), window);
  ASSERT_TRUE(UntilOnScreen([&] {
    if (!shot.Read()) return false;
    const int band = shot.Height() * 38 / 148;
    return shot.CountIn(0, 0, shot.Width(), band / 2, IsWhite) > shot.Width() * band / 4 &&
           shot.CountIn(0, 0, shot.Width() * 230 / 280, band, ks::testing::IsDark) > 20 &&
           shot.CountIn(0, band + 4, shot.Width(), shot.Height() * 110 / 148, ks::testing::IsDark) > 50;
  })) << shot.Why() << " " << shot.Width() << "x" << shot.Height() << " white "
         << shot.CountIn(0, 0, shot.Width(), shot.Height() * 19 / 148, IsWhite) << " headline "
         << shot.CountIn(0, 0, shot.Width() * 230 / 280, shot.Height() * 38 / 148, ks::testing::IsDark) << " texts "
         << shot.CountIn(0, shot.Height() * 42 / 148, shot.Width(), shot.Height() * 110 / 148, ks::testing::IsDark)
         << " corner 0x" << std::hex << shot.At(2, 2);

  // "&Don't Send" (192, 126, 78 x 14 in the template's units).
  const int x = shot.Width() * 231 / 280, y = shot.Height() * 133 / 148;
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
                   " click 1"),
            0);
  EXPECT_EQ(reporter.Wait(30000), 128 + 11) << reporter.Errors();
  EXPECT_TRUE(ks::testing::ReadOutbox(outbox.path()).empty());
}

}  // namespace
