// The task-list progress dialog on an X display of the test's own while a
// list of three verbs runs, the second failing: the rows with their check
// boxes (the two ended ones checked, the failed one not) and the running
// task's percentage are on the screen, and a real double click on the
// failed row brings up its message box.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/ks3_task_list.h"
#include "components/library/tests/task_fixture.h"
#include "platform/com/apartment.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/fresh_registry.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"
#include "utility/vel_resource_dll.h"

namespace {

using Dialog = ksdrep::KS3_DRTaskListProgressDlg;

class TaskProgressWindow : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistryWithCom::SetUp();
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
    ks::testing::FreshRegistryWithCom::TearDown();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ks::testing::XvfbDisplay x_;
};

TEST_F(TaskProgressWindow, ShowsTheRowsAndOpensTheFailedRowsMessage) {
  HMODULE resources = VelLoadResourceDll(1033, u"KS_DRepRes.dll");
  ASSERT_NE(resources, nullptr);
  ks::ComPtr<Verbs> verbs = ks::MakeComObject<Verbs>();
  verbs->run = [](Verbs& self, KS3_Task& task) {
    if (task.Is(u"FailCopy")) {
      self.SetClientMessage(u"The server refused the copy.");
      return false;
    }
    self.GetTaskProgress()->Progress(task.Is(u"Download") ? 1.0f : 0.4f);
    return true;
  };
  ks::ComPtr<Dialog> dialog = ks::MakeComObject<Dialog>();
  dialog->SetTemplate(resources, Dialog::kTemplate, nullptr);
  ASSERT_TRUE(dialog->CreateModeless());
  dialog->Show(SW_SHOW, true);

  ksdrep::KS3_TaskList list(verbs.Get());
  for (const char16_t* verb : {u"Upload", u"FailCopy", u"Download"}) {
    KS3_Task task;
    task.SetVerb(verb);
    task.SetDescription(u"Bracket.3d");
    task.SetMode(0);
    list.Add(task);
  }
  list.SetProgress(dialog->Identity());
  {
    // The task list's own failure message is answered here; the progress
    // dialog's is the person's, below.
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) { PressButton(d, u"OK"); });
    list.Run();
  }
  ASSERT_NE(dialog->GetHwnd(), nullptr) << "a failure keeps the window";

  HWND listView = GetDlgItem(dialog->GetHwnd(), Dialog::kTaskList);
  const unsigned long listWindow = ks::ui::x11::XWindowOf(listView);
  const unsigned long textWindow = ks::ui::x11::XWindowOf(GetDlgItem(dialog->GetHwnd(), Dialog::kTaskText));
  ASSERT_NE(listWindow, 0u);
  ASSERT_NE(textWindow, 0u);
  RECT rows[3]{};
  for (int i = 0; i < 3; ++i) {
    rows[i].left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(listView, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rows[i])));
  }
  // Each X window shows its window's client area. The dark pixels of a
  // row's check box (frame and mark) and of its texts:
  const auto box = [&](const ks::testing::XWindowPixels& s, int i) {
    return s.CountIn(rows[i].left + 3, rows[i].top, rows[i].left + 16, rows[i].bottom, ks::testing::IsDark);
  };
  const auto texts = [&](const ks::testing::XWindowPixels& s, int i) {
    return s.CountIn(rows[i].left + 20, rows[i].top, rows[i].right, rows[i].bottom, ks::testing::IsDark);
  };
  ks::testing::XWindowPixels listShot(x_.Name(), listWindow), textShot(x_.Name(), textWindow);
  bool shown = false;
  for (int i = 0; i < 200 && !shown; ++i) {
    Pump();
    ks::ui::x11::Sync();
    shown = listShot.Read() && textShot.Read() && texts(listShot, 0) > 20 && texts(listShot, 1) > 20 &&
            texts(listShot, 2) > 20 && box(listShot, 0) > box(listShot, 1) &&
            textShot.CountIn(0, 0, textShot.Width(), textShot.Height(), ks::testing::IsDark) > 20;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(shown) << "three rows with texts, the ended ones checked, and the percentage: " << listShot.Why()
                     << textShot.Why();
  EXPECT_GT(box(listShot, 2), box(listShot, 1)) << "the last row ended checked";
  EXPECT_EQ(TextOf(GetDlgItem(dialog->GetHwnd(), Dialog::kTaskText)), u"Download: 100%");

  // The person double-clicks the failed row; its message box comes up and
  // Return answers it.
  std::atomic<bool> done{false};
  std::string failure;
  const int x = (rows[1].left + rows[1].right) / 2, y = (rows[1].top + rows[1].bottom) / 2;
  std::thread person([&] {
    const std::string click = "xdotool mousemove --window " + std::to_string(listWindow) + " " + std::to_string(x) +
                              " " + std::to_string(y) + " click --repeat 2 --delay 80 1";
    if (x_.Run(click) != 0) failure = "the double click did not reach the display";
    const std::string box = x_.Output("timeout 20 xdotool search --sync --name '^Task Failed$' | head -1");
    if (box.empty() && failure.empty()) failure = "no message box came up";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x_.Run("xdotool key Return");
    done = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!done && std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  person.join();
  Pump();
  EXPECT_TRUE(failure.empty()) << failure;
}

}  // namespace
