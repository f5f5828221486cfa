// The main frame's bars on an X display of the test's own, as a person
// uses them: the menu bar by its keys, the about box it opens, the small
// tool bar images lowering the bars.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace kestrane_test {
namespace {

constexpr const char16_t* kBarsKey =
    u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\CommandBars";

class KestraneWindowBarsTest : public CommandBarsTest {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    // The display's own answerer from here: menus and the about box wait for the keys.
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    app_.reset();
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs the message loop (and the modal loops the keys open inside it)
  // until `done`, or 20 seconds.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      ks::ui::x11::Sync();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Keys typed by a person while this thread is inside the menus' and the
  // dialog's loops: each step after a pause, on a thread of its own.
  void Type(const std::string& keys) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    x_.Run("xdotool key --delay 150 " + keys);
  }
  // The height of the bars' window on the screen: where the frame's
  // client area below them starts.
  int BarsHeightOnScreen() const {
    ks::testing::XWindowPixels shot(x_.Name(), ks::ui::x11::XWindowOf(Bars()->Window()));
    return shot.Read() ? shot.Height() : -1;
  }

  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool"}};
};

TEST_F(KestraneWindowBarsTest, TheMenuBarsKeysOpenTheAboutBoxAndSmallImagesLowerTheBars) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
  RegisterCommands(u"Docs", u"15");
  kestrane::KS3_App& app = StartWithBars();
  HWND frame = app.GetFrameWindow()->GetHwnd();
  MoveWindow(frame, 0, 0, 900, 600, TRUE);
  const unsigned long xFrame = ks::ui::x11::XWindowOf(frame);
  ASSERT_TRUE(Until([&] {
    ks::testing::XWindowPixels shot(x_.Name(), xFrame);
    return shot.Read() && shot.CountIn(0, 0, 300, 24, ks::testing::IsDark) > 40;
  })) << "the menu bar's captions on the screen";
  // The standard tool bar shows its pictures drawn at build time: Stop's red.
  const auto stopRed = [](std::uint32_t rgb) { return (rgb >> 16 & 0xFF) > 170 && (rgb >> 8 & 0xFF) < 70 && (rgb & 0xFF) < 70; };
  EXPECT_TRUE(Until([&] {
    ks::testing::XWindowPixels shot(x_.Name(), ks::ui::x11::XWindowOf(Bars()->Window()));
    return shot.Read() && shot.CountIn(0, 0, shot.Width(), shot.Height(), stopRed) > 30;
  })) << "the tool bar's button pictures on the screen";

  // F10, Left (round to Help), Return drop the Help menu; Up (its last
  // entry) and Return choose About; the box shows its version; Esc closes it.
  std::atomic<bool> done{false};
  std::string aboutWindow;
  int versionInk = 0;
  std::thread person([&] {
    x_.Run("xdotool windowfocus --sync " + std::to_string(xFrame));
    Type("F10 Left Return");
    Type("Up Return");
    for (int i = 0; i < 100 && aboutWindow.empty(); ++i) {
      aboutWindow = x_.Output("xdotool search --onlyvisible --name '^About Kestrane Professional$'");
      while (!aboutWindow.empty() && (aboutWindow.back() == '\n' || aboutWindow.back() == ' ')) aboutWindow.pop_back();
      if (aboutWindow.find('\n') != std::string::npos) aboutWindow = aboutWindow.substr(0, aboutWindow.find('\n'));
      if (aboutWindow.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!aboutWindow.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      ks::testing::XWindowPixels shot(x_.Name(), std::stoul(aboutWindow));
      // The version text stands in dialog units 10..240 x 22..32: about 15..360 x 35..52 pixels.
      if (shot.Read()) versionInk = shot.CountIn(10, 30, 380, 56, ks::testing::IsDark);
      x_.Run("xdotool windowfocus --sync " + aboutWindow + " key Escape");
    }
    done = true;
  });
  const bool finished = Until([&] { return done.load(); });
  person.join();
  ASSERT_TRUE(finished);
  ASSERT_FALSE(aboutWindow.empty()) << "the about box on the screen";
  EXPECT_GT(versionInk, 40) << "its version text";
  EXPECT_FALSE(FindWindowW(nullptr, u"About Kestrane Professional")) << "Esc closed it";

  // Tools (three to the right of File), its last entry Tool Bars, then
  // Small Images: the bars take less room and the choice is stored.
  const int top = app.GetCommandBarsTop();
  ASSERT_EQ(BarsHeightOnScreen(), top);
  done = false;
  std::thread again([&] {
    x_.Run("xdotool windowfocus --sync " + std::to_string(xFrame));
    Type("F10 Right Right Right Return");
    Type("Up Right Down Return");
    done = true;
  });
  Until([&] { return done.load() && app.GetCommandBarsTop() < top; });
  again.join();
  EXPECT_LT(app.GetCommandBarsTop(), top);
  ASSERT_TRUE(Until([&] { return BarsHeightOnScreen() == app.GetCommandBarsTop(); }))
      << "the frame's client area starts higher on the screen";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBarsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  WCHAR text[8] = {};
  DWORD size = sizeof text;
  RegQueryValueExW(key, u"LargeIcons", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  EXPECT_EQ(ks::wstring(text), u"0");
  RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
}

}  // namespace
}  // namespace kestrane_test
