// ole-container --window on an Xvfb of the test's own, driven by xdotool as
// a person would: the inactive object shows its preview at its place in
// the container's window; a double click activates it, the hosted viewer
// then covering the preview; Escape deactivates it and the preview is back.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "testing/child_process.h"
#include "testing/scratch_folder.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

const std::string kBin = KESTRANE_BIN_DIR;

// A 24-bit BMP of one colour.
void WriteBmp(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  const int stride = (width * 3 + 3) & ~3;
  std::string pixels(static_cast<size_t>(stride) * height, '\0');
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * stride + x * 3;
      pixels[at] = static_cast<char>(b), pixels[at + 1] = static_cast<char>(g), pixels[at + 2] = static_cast<char>(r);
    }
  std::string header(54, '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) header[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  header[0] = 'B', header[1] = 'M';
  put(2, static_cast<uint32_t>(54 + pixels.size()), 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4);
  put(22, height, 4), put(26, 1, 2), put(28, 24, 2), put(34, static_cast<uint32_t>(pixels.size()), 4);
  std::ofstream(path, std::ios::binary) << header << pixels;
}

TEST(OleContainerWindow, ShowsThePreviewAndADoubleClickActivatesTheViewer) {
  ks::testing::XvfbDisplay x;
  if (!x.Running()) GTEST_SKIP() << x.Why();
  ks::testing::ScratchFolder dir;
  const std::string preview = dir.File("preview.bmp");
  WriteBmp(preview, 16, 12, 30, 160, 40);
  ks::testing::ChildProcess run({kBin + "/ole-container", "--window", "--new", "--preview", preview});
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const std::string id = window.substr(7, window.find(' ', 7) - 7);
  std::istringstream place(run.WaitForLine("object "));
  std::string word;
  int left = 0, top = 0, width = 0, height = 0;
  place >> word >> left >> top >> width >> height;
  ASSERT_GT(width, 0) << run.Output();
  const int cx = left + width / 2, cy = top + height / 2;

  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  {
    ks::testing::XWindowPixels shot(x.Name(), std::stoul(id, nullptr, 16));
    ASSERT_TRUE(shot.Read()) << shot.Why();
    EXPECT_EQ(shot.At(cx, cy), 0x1EA028u) << "the preview, stretched over the object";
    EXPECT_EQ(shot.At(left + 2, top + 2), 0x1EA028u);
    EXPECT_NE(shot.At(left - 4, top - 4), 0x1EA028u) << "the container around it";
  }

  x.Run("xdotool mousemove --window " + id + " " + std::to_string(cx) + " " + std::to_string(cy) + " click --repeat 2 1");
  ASSERT_EQ(run.WaitForLine("activated", 20000), "activated") << run.Output() << run.Errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  {
    ks::testing::XWindowPixels shot(x.Name(), std::stoul(id, nullptr, 16));
    ASSERT_TRUE(shot.Read()) << shot.Why();
    EXPECT_NE(shot.At(cx, cy), 0x1EA028u) << "the viewer covers the preview";
  }
  x.Run("xdotool key --window " + id + " Escape");
  EXPECT_EQ(run.WaitForLine("deactivated", 20000), "deactivated") << run.Output() << run.Errors();
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace
