// The task-list progress dialog on the library's own template 220, headless:
// its columns and stored choice, the percentage rule, the rows a task list
// makes, the 1.5 s close on the test clock, a failed row's message, what OK
// and the close button store, the members after the window is gone, and the
// class the server makes; then the dialog under a real task list.
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "components/library/ks_drep_ids.h"
#include "components/library/src/ks3_task_list.h"
#include "components/library/tests/task_fixture.h"
#include "platform/base/clock.h"
#include "platform/com/apartment.h"
#include "platform/com/classfactory.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "utility/vel_resource_dll.h"

namespace {

using Dialog = ksdrep::KS3_DRTaskListProgressDlg;

constexpr char16_t kApplicationKey[] = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
constexpr char16_t kSettingsKey[] =
    u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\TaskProgress";

// Each test gets its own registry, the resource library that holds the dialog template, and a
// clock that moves only when the test advances it.
class TaskProgressDialog : public ks::testing::FreshRegistryWithCom {
 protected:
  // The base goes first, since it prepares the registry that the next line writes to.
  void SetUp() override {
    ks::testing::FreshRegistryWithCom::SetUp();
    // Only the key's existence matters here, so the handle is closed at once.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, kApplicationKey));
    resources = VelLoadResourceDll(1033, u"KS_DRepRes.dll");
    // A fatal failure in SetUp keeps the test body from running, so no test opens a dialog on a
    // null module.
    ASSERT_NE(resources, nullptr);
  }
  void StoreCloseOnComplete(const char16_t* value) {
    HKEY key = Create(HKEY_CURRENT_USER, kSettingsKey);
    SetText(key, u"CloseOnComplete", value);
    RegCloseKey(key);
  }
  // Create also opens a key that is already there and keeps its values, so reading this way does
  // not disturb what was stored.
  std::u16string StoredCloseOnComplete() {
    HKEY key = Create(HKEY_CURRENT_USER, kSettingsKey);
    std::u16string text = GetText(key, u"CloseOnComplete");
    RegCloseKey(key);
    return text;
  }
  // A dialog on template 220, created and shown as the library does.
  ks::ComPtr<Dialog> Open() {
    // The template has to be set before CreateModeless, which builds the window from it. A test
    // that needs a stored choice writes it before calling Open.
    ks::ComPtr<Dialog> dialog = ks::MakeComObject<Dialog>();
    dialog->SetTemplate(resources, Dialog::kTemplate, nullptr);
    EXPECT_TRUE(dialog->CreateModeless());
    dialog->Show(SW_SHOW, true);
    return dialog;
  }
  static HWND List(Dialog& d) { return GetDlgItem(d.GetHwnd(), Dialog::kTaskList); }
  static std::u16string Cell(Dialog& d, int row, int column) {
    WCHAR text[256] = {};
    ListView_GetItemText(List(d), row, column, text, 256);
    return text;
  }
  // The state image index sits in bits 12 to 15 of the item state. For a check box list 1 is
  // unchecked and 2 is checked, so a state of 0x2000 gives 2.
  static UINT StateImage(Dialog& d, int row) { return ListView_GetItemState(List(d), row, LVIS_STATEIMAGEMASK) >> 12; }
  static bool Selected(Dialog& d, int row) { return ListView_GetItemState(List(d), row, LVIS_SELECTED) != 0; }
  // Empties the queue without waiting. Timer messages come out of this loop too, so a timer that
  // is due on the test clock acts only once Pump runs.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Sends the dialog the notification a list view gives its parent for a double click or Return on
  // a row. It is sent, not posted, so the dialog has handled it when this returns.
  static void Activate(Dialog& d, int row) {
    NMITEMACTIVATE activate{};
    activate.hdr = {List(d), static_cast<UINT_PTR>(Dialog::kTaskList), LVN_ITEMACTIVATE};
    activate.iItem = row;
    SendMessageW(d.GetHwnd(), WM_NOTIFY, Dialog::kTaskList, reinterpret_cast<LPARAM>(&activate));
  }

  HMODULE resources = nullptr;
  // The clock is declared before useClock, which refers to it: members are built in this order and
  // destroyed in reverse, so the clock outlives its use.
  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
};

TEST_F(TaskProgressDialog, StartsWithItsColumnsAndTheStoredChoice) {
  // "TRUE" is expected to leave the box unchecked, so the stored text is compared with its case.
  for (const char16_t* stored : {u"true", u"false", u"TRUE"}) {
    SCOPED_TRACE(ks::ToUtf8(stored));
    StoreCloseOnComplete(stored);
    ks::ComPtr<Dialog> dialog = Open();
    HWND list = List(*dialog);
    // 0x25 is grid lines (0x1), check boxes (0x4) and full row select (0x20).
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list), 0x25u);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 300);
    WCHAR header[32] = {};
    // The header text is copied into the buffer named here, up to the 32 characters given as its
    // size.
    LVCOLUMNW column{LVCF_FMT | LVCF_TEXT, 0, 0, header, 32, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::u16string(header), u"Task");
    EXPECT_EQ(column.fmt, LVCFMT_CENTER);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog->GetHwnd(), Dialog::kCloseBox), BM_GETCHECK, 0, 0) == BST_CHECKED,
              std::u16string(stored) == u"true");
  }
}

TEST_F(TaskProgressDialog, ShowsTheWholePercentOfTheRunningTask) {
  ks::ComPtr<Dialog> dialog = Open();
  HWND bar = GetDlgItem(dialog->GetHwnd(), Dialog::kProgressBar);
  HWND text = GetDlgItem(dialog->GetHwnd(), Dialog::kTaskText);
  // Adding a task is enough to make its name the running one: no StartTaskID follows, yet the text
  // below begins with "Upload Bracket.3d".
  dialog->AddTask(ks::Bstr(u"Upload Bracket.3d"), ks::Bstr(u"to Designs"));
  struct Case {
    float fraction;
    int percent;
  };
  // The fraction is cut, not rounded, so 0.999 gives 99. Values outside 0 to 1 are held to the
  // ends: -0.5 gives 0, 7.0 and infinity give 100, and a NaN counts as 0. The closing 0.5 leaves
  // 50 as the last percentage for the text checks after the loop.
  const Case cases[] = {{0.25f, 25},  {0.999f, 99},  {1.0f, 100}, {0.0f, 0},
                        {-0.5f, 0},   {7.0f, 100},   {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 100}, {0.5f, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(dialog->Progress(c.fraction), S_OK);
    EXPECT_EQ(dialog->LastPercent(), c.percent);
    // The bar follows downwards as well, from 100 back to 0 in the fourth case.
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.percent);
  }
  EXPECT_EQ(TextOf(text), u"Upload Bracket.3d: 50%");
  // The same percentage again leaves the text alone.
  SetWindowTextW(text, u"kept");
  // 0.504 is cut to 50, the percentage already shown, so the text set by hand must survive.
  dialog->Progress(0.504f);
  EXPECT_EQ(TextOf(text), u"kept");
}

TEST_F(TaskProgressDialog, MarksTheRowsAsTheListRunsThem) {
  ks::ComPtr<Dialog> dialog = Open();
  dialog->AddTask(ks::Bstr(u"Upload"), ks::Bstr(u"Bracket.3d"));
  dialog->AddTask(ks::Bstr(u"Download"), ks::Bstr(u"Shaft.3d"));
  // StartTask makes a row of its own, the third here, and its name becomes the running text. The
  // null description must be accepted.
  dialog->StartTask(ks::Bstr(u"Refresh"), nullptr);
  ASSERT_EQ(ListView_GetItemCount(List(*dialog)), 3);
  EXPECT_EQ(GetFocus(), List(*dialog)) << "Return and double clicks reach the rows";
  EXPECT_EQ(Cell(*dialog, 1, 0), u"Download");
  EXPECT_EQ(Cell(*dialog, 1, 1), u"Shaft.3d");
  EXPECT_EQ(StateImage(*dialog, 0), 1u);
  EXPECT_EQ(TextOf(GetDlgItem(dialog->GetHwnd(), Dialog::kTaskText)), u"Refresh");

  // Starting by id selects that row and takes the running name from it, so the text changes from
  // Refresh to Upload with the next percentage.
  dialog->StartTaskID(0);
  EXPECT_TRUE(Selected(*dialog, 0));
  dialog->Progress(0.3f);
  EXPECT_EQ(TextOf(GetDlgItem(dialog->GetHwnd(), Dialog::kTaskText)), u"Upload: 30%") << "the row's name runs";
  dialog->EndTaskID(0);
  // Ending a task checks its row and takes the selection away.
  EXPECT_EQ(StateImage(*dialog, 0), 2u);
  EXPECT_FALSE(Selected(*dialog, 0));

  dialog->StartTaskID(1);
  dialog->FailTaskID(1, ks::Bstr(u"The server refused the file."));
  // The first message of a row wins: activating it below must show the refusal and not this second
  // text.
  dialog->FailTaskID(1, ks::Bstr(u"a second message"));
  EXPECT_TRUE(dialog->HasFailed());
  // The failure replaces the task's name in the first column, and the row's box stays unchecked.
  EXPECT_EQ(Cell(*dialog, 1, 0), u"Failed");
  EXPECT_EQ(StateImage(*dialog, 1), 1u);

  // The script must exist before a row is activated, because it answers and records the message
  // box that would otherwise wait for a person.
  ks::ui::ModalScript script;
  Activate(*dialog, 0);
  Activate(*dialog, 1);
  ASSERT_EQ(script.MessageBoxes().size(), 1u) << "only the failed row has a message";
  EXPECT_EQ(script.MessageBoxes()[0].text, u"The server refused the file.");
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Task Failed");
  // The type also carries the button bits, so only the icon part is compared.
  EXPECT_EQ(script.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONERROR);
}

// The window may go only when the box is checked and no task failed. Each case looks just before
// the limit and exactly on it.
TEST_F(TaskProgressDialog, ClosesItself1500MsAfterASuccessfulListWhenAsked) {
  struct Case {
    const char* name;
    const char16_t* stored;
    bool fail;
    bool closes;
  };
  const Case cases[] = {{"box checked, no failure", u"true", false, true},
                        {"box checked, a failure", u"true", true, false},
                        {"box unchecked", u"false", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreCloseOnComplete(c.stored);
    ks::ComPtr<Dialog> dialog = Open();
    dialog->AddTask(ks::Bstr(u"Upload"), ks::Bstr(u""));
    dialog->StartTaskID(0);
    if (c.fail) dialog->FailTaskID(0, ks::Bstr(u"refused"));
    else dialog->EndTaskID(0);
    dialog->EndTaskList();
    // Kept apart from the dialog, because GetHwnd gives null once the window is gone.
    HWND window = dialog->GetHwnd();
    // 1499 ms must leave the window up in every case, and one more millisecond reaches the 1500 at
    // which it may close.
    clock.Advance(1499);
    Pump();
    EXPECT_TRUE(IsWindow(window));
    clock.Advance(1);
    Pump();
    EXPECT_EQ(!IsWindow(window), c.closes);
    // Closing by the timer must leave the registry value as the case wrote it.
    EXPECT_EQ(StoredCloseOnComplete(), c.stored) << "only OK stores the choice";
  }
}

TEST_F(TaskProgressDialog, OkStoresTheBoxAndTheCloseButtonDoesNot) {
  StoreCloseOnComplete(u"true");
  ks::ComPtr<Dialog> dialog = Open();
  // The box starts checked from the stored "true", so this click clears it. WM_CLOSE then has to
  // drop that change.
  SendMessageW(GetDlgItem(dialog->GetHwnd(), Dialog::kCloseBox), BM_CLICK, 0, 0);
  SendMessageW(dialog->GetHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog->GetHwnd(), nullptr);
  EXPECT_EQ(StoredCloseOnComplete(), u"true");

  // The second dialog again starts from "true", since the first stored nothing. The same click
  // followed by OK now writes "false".
  dialog = Open();
  SendMessageW(GetDlgItem(dialog->GetHwnd(), Dialog::kCloseBox), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(dialog->GetHwnd(), IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog->GetHwnd(), nullptr);
  EXPECT_EQ(StoredCloseOnComplete(), u"false");

  // Every member still answers S_OK and does nothing.
  const HRESULT results[] = {dialog->Progress(0.5f),       dialog->AddTask(ks::Bstr(u"x"), nullptr),
                             dialog->StartTask(nullptr, nullptr), dialog->StartTaskID(0),
                             dialog->EndTaskID(0),         dialog->FailTaskID(0, nullptr),
                             dialog->EndTaskList()};
  for (HRESULT hr : results) EXPECT_EQ(hr, S_OK);
  // A FailTaskID that arrives after the window has gone must not mark the list as failed.
  EXPECT_FALSE(dialog->HasFailed());
}

TEST_F(TaskProgressDialog, TheClassMakesItWithBothProgressInterfaces) {
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(ks::ClassFactory<Dialog>::GetClassObject(ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
  ks::ComPtr<IKS_TaskProgress> progress;
  ASSERT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IKS_TaskProgress>(), progress.PutVoid()), S_OK);
  // The second interface is asked of the same object, so one instance can serve as both the list's
  // progress and the verbs'.
  ks::ComPtr<IKS_TaskListProgress> list = progress.As<IKS_TaskListProgress>();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(progress.As<IProvideClassInfo>(), nullptr);
  // An object fresh from the factory has neither template nor window, and its members must still
  // answer S_OK.
  EXPECT_EQ(progress->Progress(0.5f), S_OK) << "no window yet";
  EXPECT_EQ(list->EndTaskList(), S_OK);
}

TEST_F(TaskProgressDialog, FollowsARealTaskListWithOneFailure) {
  ks::ComPtr<Verbs> verbs = ks::MakeComObject<Verbs>();
  ks::ComPtr<Dialog> dialog = Open();
  ksdrep::KS3_TaskList list(verbs.Get());
  for (const char16_t* verb : {u"Upload", u"FailCopy", u"Download"}) {
    KS3_Task task;
    task.SetVerb(verb);
    task.SetDescription(u"Bracket.3d");
    // Policy 0 lets the list go on after FailCopy without a question, so Download still runs and a
    // single scripted answer is enough.
    task.SetMode(0);
    list.Add(task);
  }
  // The list is handed the object's identity and finds the progress interfaces on it by itself.
  list.SetProgress(dialog->Identity());
  ks::ui::ModalScript script;
  // Answers the task list's own failure message for FailCopy, which would otherwise hold up Run.
  script.Inspect([](HWND d) { PressButton(d, u"OK"); });
  list.Run();
  EXPECT_EQ(verbs->ran, (std::vector<std::string>{"Upload", "FailCopy", "Download"}));
  EXPECT_EQ(StateImage(*dialog, 0), 2u);
  EXPECT_EQ(Cell(*dialog, 1, 0), u"Failed");
  EXPECT_EQ(StateImage(*dialog, 2), 2u);
  Activate(*dialog, 1);
  // The list's failure message is a dialog of another kind and is not counted here, so the one
  // message box is the one opened by activating the failed row.
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text, u"FailCopy refused") << "the verb's status text";
}

}  // namespace
