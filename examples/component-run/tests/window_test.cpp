// component-run --window on an Xvfb of the test's own, driven by xdotool as
// a person would: the host's frame on the screen with the sample's status
// strip and its text, a key pressed on the X display reaching the
// component's TranslateAcceleratorW (the sample adds a note for Insert),
// each change of the strip's text printed, and SIGTERM ending the run.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/child_process.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

const std::string kBin = KESTRANE_BIN_DIR;

TEST(ComponentRunWindow, ShowsTheStripAndTakesKeysFromTheDisplay) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  ks::testing::ChildProcess run(
      {kBin + "/component-run", "KestraneSample.Notes", "--window", "--size", "320x200", "--perform", "AddNote:a"});
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_EQ(window.substr(window.rfind(' ') + 1), "320x200") << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  EXPECT_EQ(run.WaitForLine("status"), "status 1 note");

  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ks::testing::XWindowPixels shot(x.Name(), std::stoul(id, nullptr, 16));
  ASSERT_TRUE(shot.Read()) << shot.Why();
  EXPECT_EQ(shot.At(160, 197), 0xD2D2D2u) << "the strip's band";
  EXPECT_GT(shot.CountIn(7, 177, 150, 195, ks::testing::IsDark), 20) << "its text";

  x.Run("xdotool mousemove --window " + id + " 160 60 click 1 key Insert");
  EXPECT_EQ(run.WaitForLine("status", 20000), "status 2 notes") << run.Output() << run.Errors();
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace
