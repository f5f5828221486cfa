// The main frame on an X display of its test's own, as a person sees and
// uses it: three component tabs on the screen, a click on a tab showing
// its component, files dragged from another program imported, the close
// box saving the placement.
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/app_fixture.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/x_window_pixels.h"
#include "testing/xdnd_source.h"
#include "testing/xvfb_display.h"

namespace {

using kestrane::KS3_App;
using kestrane_test::AppTest;

constexpr std::uint32_t kTeal = 0x008080;  // the test document component's window

class KestraneFrameWindowTest : public AppTest {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
    // The start's messages (no component has "GoStartPage") answered, not
    // waited on at the screen.
    displayAnswerer_ = ks::ui::SetModalAnswerer(&answers_);
  }
  void TearDown() override {
    app_.reset();
    if (displayAnswerer_) ks::ui::SetModalAnswerer(displayAnswerer_);
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs the message loop until `done`, or 10 seconds.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      Pump();
      ks::ui::x11::Sync();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  ks::testing::XWindowPixels Shot(HWND window) {
    ks::testing::XWindowPixels shot(x_.Name(), ks::ui::x11::XWindowOf(window));
    shot.Read();
    return shot;
  }

  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool"}};
  ks::ui::ModalAnswerer* displayAnswerer_ = nullptr;
};

TEST_F(KestraneFrameWindowTest, TabsOnTheScreenAClickADropAndTheCloseBox) {
  RegisterSample(u"Home", u"0");
  RegisterDocuments();
  RegisterSample(u"Control", u"1000");
  KS3_App& app = StartApp();
  HWND frame = app.GetFrameWindow()->GetHwnd();
  MoveWindow(frame, 0, 0, 900, 600, TRUE);
  IKsTabControl* tabs = app.GetComponentTabs()->Control();
  LONGLONG stripHandle = 0;
  tabs->get_hWnd(&stripHandle);
  HWND strip = reinterpret_cast<HWND>(stripHandle);
  LONG count = 0;
  tabs->get_ItemCount(&count);
  ASSERT_EQ(count, 3);
  ks::ComPtr<IKsTabItem> second;
  tabs->get_Item(1, second.Put());
  ks::Variant tag;
  second->get_Tag(&tag);
  ASSERT_EQ(tag.lVal, 15) << "the tabs in the registry's order: Control, Docs, Home";

  // Each tab on the screen: its face and its caption's strokes.
  const auto tabRect = [&](int index) {
    RECT r{};
    SendMessageW(strip, TSM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(strip, frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const auto tabsShown = [&] {
    const ks::testing::XWindowPixels shot = Shot(frame);
    for (int i = 0; i < 3; ++i) {
      const RECT r = tabRect(i);
      if (shot.CountIn(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, ks::testing::IsDark) < 15) return false;
    }
    return true;
  };
  ASSERT_TRUE(Until(tabsShown)) << "three tabs with their captions on the screen";

  // A click on the second tab shows the document component in teal.
  const RECT docsTab = tabRect(1);
  POINT at{(docsTab.left + docsTab.right) / 2, (docsTab.top + docsTab.bottom) / 2};
  ClientToScreen(frame, &at);
  ASSERT_EQ(x_.Run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1"), 0);
  RECT area{};
  SendMessageW(strip, TSM_GETITEMRECT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&area));
  MapWindowPoints(strip, frame, reinterpret_cast<POINT*>(&area), 2);
  const auto docsShown = [&] {
    return app.ActiveComponentId() == 15 && Shot(frame).At((area.left + area.right) / 2, (area.top + area.bottom) / 2) == kTeal;
  };
  ASSERT_TRUE(Until(docsShown)) << "the second tab's component on the screen";
  EXPECT_EQ(Shot(frame).At(area.left + 5, area.bottom - 5), kTeal);

  // Files dragged from another program reach "Import" of the document component.
  const std::string file = scratch_.File("Drop Plate.qvm");
  std::ofstream(file) << "x";
  ks::testing::XdndResult result;
  POINT centre{450, 300};
  std::thread drag([&] {
    result = ks::testing::DragFiles(x_.Name(), ks::ui::x11::XWindowOf(frame), centre.x, centre.y,
                                    "file://" + file.substr(0, file.rfind('/')) + "/Drop%20Plate.qvm\r\n");
  });
  const bool imported = Until([&] { return kestrane_test::DocumentCalls(app).find(u"Import(") != ks::wstring::npos; });
  drag.join();
  ASSERT_TRUE(imported) << "the drop reached the document component";
  EXPECT_TRUE(result.finished && result.accepted);
  EXPECT_EQ(kestrane_test::DocumentCalls(app), u"Import(\"" + ks::ToUtf16(file) + u"\"|Drop Plate|false);");

  // The close box: the components agree, the frame goes, its placement stays.
  ASSERT_EQ(x_.Run("xdotool windowclose " + std::to_string(ks::ui::x11::XWindowOf(frame))), 0);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(kestrane_test::SavedPlacementSize(), 44u);
}

}  // namespace
