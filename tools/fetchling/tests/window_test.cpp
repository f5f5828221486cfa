// The progress window on an Xvfb of the test's own, as a person sees it:
// the real program over a slow download, its bar and status line read from
// the screen, the Cancel button clicked and the question answered with
// real X events.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/gdi/sys_colors.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "testing/child_process.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/scratch_folder.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"
#include "tools/fetchling/src/progress_template.h"

namespace {

using ks::testing::IsDark;

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Where the window's controls lie in its client area, from the same
// template laid out here without a display.
struct Layout {
  RECT bar, status, source, cancel;
};

Layout LayoutOfTheProgressWindow() {
  const ks::ui::DialogTemplateBuilder b = fetchling::ProgressTemplate();
  HWND dialog = CreateDialogIndirectParamW(nullptr, b.Template(), nullptr, Plain, 0);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  const auto place = [&](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  };
  Layout layout{place(fetchling::kProgressBarId), place(fetchling::kStatusLineId), place(fetchling::kSourceLineId),
                place(IDCANCEL)};
  DestroyWindow(dialog);
  return layout;
}

class FetchlingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    server_.Add("/slow.bin", ks::testing::HttpRoute::Ok(std::string(300000, 's')).InPieces(1000, 20));
  }
  // The X window named `name` (waiting for it up to a minute), or "".
  std::string WindowNamed(const std::string& name) const {
    return x_.Output("timeout 60 xdotool search --sync --name '^" + name + "$' | head -1");
  }
  // Reads the window until `ready` holds of its picture (a minute at most).
  ks::testing::XWindowPixels ShotWhen(const std::string& id,
                                      const std::function<bool(const ks::testing::XWindowPixels&)>& ready) const {
    ks::testing::XWindowPixels shot(x_.Name(), std::stoul(id));
    for (int i = 0; i < 600; ++i) {
      if (shot.Read() && ready(shot)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return shot;
  }

  ks::testing::XvfbDisplay x_;
  ks::testing::ScratchFolder dir_;
  ks::testing::LoopbackHttpServer server_;
  const std::string program_ = std::string(KESTRANE_BIN_DIR) + "/../Kernel/fetchling";
};

TEST_F(FetchlingWindow, TheBarAndStatusLineShowTheDownloadAndCancelAsksFirst) {
  const Layout layout = LayoutOfTheProgressWindow();
  const std::uint32_t highlight = ks::testing::RgbOf(GetSysColor(COLOR_HIGHLIGHT));
  const struct {
    const char* key;  // the answer to the question
    int exit;
    bool landed;
  } cases[] = {{"Escape", 0, true}, {"Return", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string destination = dir_.File(std::string("out-") + c.key + ".bin");
    ks::testing::ChildProcess fetchling({program_, server_.Url("/slow.bin"), destination, "Sample"});
    const std::string id = WindowNamed("Downloading \\.\\.\\.");
    ASSERT_FALSE(id.empty()) << fetchling.Errors();
    // Under way: the bar's filled part in the highlight colour from its
    // left end, the status and source lines written.
    const auto shot = ShotWhen(id, [&](const ks::testing::XWindowPixels& s) {
      return s.At(layout.bar.left + 3, (layout.bar.top + layout.bar.bottom) / 2) == highlight;
    });
    const int middle = (layout.bar.top + layout.bar.bottom) / 2;
    EXPECT_EQ(shot.At(layout.bar.left + 3, middle), highlight);
    EXPECT_NE(shot.At(layout.bar.right - 3, middle), highlight) << "the bar is not full yet";
    EXPECT_GT(shot.CountIn(layout.status.left, layout.status.top, layout.status.right, layout.status.bottom, IsDark), 40);
    EXPECT_GT(shot.CountIn(layout.source.left, layout.source.top, layout.source.right, layout.source.bottom, IsDark), 40);
    EXPECT_GT(shot.CountIn(layout.cancel.left, layout.cancel.top, layout.cancel.right, layout.cancel.bottom, IsDark), 10);

    // Out of the way of the question, which comes centred on the screen.
    ASSERT_EQ(x_.Run("xdotool windowmove --sync " + id + " 0 0"), 0);
    const int cx = (layout.cancel.left + layout.cancel.right) / 2, cy = (layout.cancel.top + layout.cancel.bottom) / 2;
    ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + std::to_string(cx) + " " + std::to_string(cy) +
                     " click 1"),
              0);
    const std::string question = WindowNamed("Quit");
    ASSERT_FALSE(question.empty()) << fetchling.Errors();
    const auto asked = ShotWhen(question, [](const ks::testing::XWindowPixels& s) {
      return s.CountIn(0, 0, s.Width(), s.Height(), IsDark) > 100;
    });
    EXPECT_GT(asked.CountIn(0, 0, asked.Width(), asked.Height() / 2, IsDark), 100) << "the question's text";
    // While the question is open the download waits at its next report:
    // the bar and the status line stand still.
    ks::testing::XWindowPixels before(x_.Name(), std::stoul(id)), after(x_.Name(), std::stoul(id));
    ASSERT_TRUE(before.Read()) << before.Why();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(after.Read()) << after.Why();
    const auto same = [&](const RECT& r) {
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
          if (before.At(x, y) != after.At(x, y)) return false;
      return true;
    };
    EXPECT_TRUE(same(layout.bar));
    EXPECT_TRUE(same(layout.status));
    ASSERT_EQ(x_.Run("xdotool mousemove --window " + question + " 5 5 key " + c.key), 0);
    EXPECT_EQ(fetchling.Wait(), c.exit) << fetchling.Errors();
    EXPECT_EQ(std::filesystem::exists(destination), c.landed);
    if (c.landed) EXPECT_EQ(ks::testing::FileBytes(destination), std::string(300000, 's'));
  }
}

}  // namespace
