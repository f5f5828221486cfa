// The framework's Open dialog on an X display of the test's own, as a
// person uses it: its folder shortcut bar on the screen with the icons and
// texts of the framework's language file, a real click on "My 3D" that
// moves the dialog to the documents' My.3D folder keeping the name in the
// field, and Return choosing the file there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/tests/framework_fixture.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/environment_guard.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

// The Open dialog, telling the test where its bar's buttons lie in the
// dialog's client area once it is laid out.
class WatchedOpen final : public KS3_GetOpenFileDialog {
 public:
  using KS3_GetOpenFileDialog::KS3_GetOpenFileDialog;

  void OnInitDone() override {
    KS3_GetOpenFileDialog::OnInitDone();
    HWND dialog = GetParent(GetWindow());
    for (int i = 0; i < 2; ++i) {
      RECT r{};
      SendMessageW(GetFolderBarWindow(), TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      MapWindowPoints(GetFolderBarWindow(), dialog, reinterpret_cast<POINT*>(&r), 2);
      buttons[i] = r;
    }
    this->dialog = dialog;
    laidOut = true;
  }

  RECT buttons[2]{};
  std::atomic<HWND> dialog{nullptr};
  std::atomic<bool> laidOut{false};
};

bool HasColour(const ks::testing::XWindowPixels& shot, const RECT& r, std::uint32_t rgb) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (shot.At(x, y) == rgb) return true;
  return false;
}

class FileDialogWindow : public FrameworkTest {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }

  ks::testing::XvfbDisplay x_;
};

TEST_F(FileDialogWindow, AClickOnMy3DMovesThereAndKeepsTheTypedName) {
  ks::testing::EnvironmentGuard documents("XDG_DOCUMENTS_DIR", scratch.File("Documents").c_str());
  std::filesystem::create_directories(scratch.File("Documents/My.3D"));
  const std::string kept = scratch.File("Documents/My.3D/kept.3D");
  std::ofstream(kept) << "package";
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  WatchedOpen open(probe.Get());
  open.SetFileName(u"kept.3D");

  // The person at the screen, on a thread of its own while the dialog runs.
  std::string failure;
  bool barShown = false;
  std::thread person([&] {
    const auto fail = [&](const std::string& why) {
      failure = why;
      x_.Run("xdotool key Escape");
      if (HWND d = open.dialog) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    };
    const std::string id = x_.Output("timeout 60 xdotool search --sync --name '^Open$' | head -1");
    for (int i = 0; i < 600 && !open.laidOut; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (id.empty() || !open.laidOut) return fail("the Open dialog did not come on the screen");
    // The bar as drawn: My 3D's orange cube and the Desktop's teal screen
    // in their buttons, with their texts.
    ks::testing::XWindowPixels shot(x_.Name(), std::stoul(id));
    for (int i = 0; i < 200; ++i) {
      barShown = shot.Read() && HasColour(shot, open.buttons[0], 0xF6961E) && HasColour(shot, open.buttons[1], 0x00A0AA);
      if (barShown) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!barShown) return fail("the bar's icons are not on the screen: " + shot.Why());
    const RECT& my3d = open.buttons[0];
    if (shot.CountIn(my3d.left, my3d.top + 38, my3d.right, my3d.bottom, ks::testing::IsDark) < 10)
      return fail("the My 3D button shows no text");
    const int x = (my3d.left + my3d.right) / 2, y = (my3d.top + my3d.bottom) / 2;
    if (x_.Run("xdotool mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) + " click 1") != 0)
      return fail("the click did not reach the display");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x_.Run("xdotool key Return");
  });
  const bool chosen = open.Run();
  person.join();
  ASSERT_TRUE(failure.empty()) << failure;
  EXPECT_TRUE(barShown);
  ASSERT_TRUE(chosen) << "Return chose the file in My.3D";
  WCHAR file[KS3_GetFileDialogBase::kFileLength];
  open.GetFileName(file);
  EXPECT_EQ(std::u16string(file), ks::ToUtf16(kept));
}

}  // namespace
