// The Library window: where its children go, the stored layout and its
// defaults, the command bar's height and commands, the window timers on
// the test clock and the pending task list's runs.
#include <gtest/gtest.h>

#include "components/library/src/commandbar/dispatch_calls.h"
#include "components/library/src/commandbar/ks3_dr_command_bar_window.h"
#include "components/library/src/component/library_layout.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/vel_control.h"
#include "components/library/tests/library_fixture.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"

namespace {

using library_test::LibraryTest;
using Component = ksdrep::KS3_DesignRepositoryComponent;

class LibraryLayout : public LibraryTest {};
class LibraryCommandBar : public LibraryTest {};
// Puts the component's timers on a test clock, so a test moves time itself through Run and can
// stop just short of a timer or just past it without really waiting.
class LibraryTimers : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The scope opens before a test calls Start, so the timers that Start sets already count on
    // the test clock.
    clockScope.emplace(clock);
  }
  void TearDown() override {
    LibraryTest::TearDown();
    // The base class takes its part down first, while the test clock is still in force; only then
    // does the scope end.
    clockScope.reset();
  }
  // Runs the loop for `ms` of the test clock.
  static void Run(unsigned ms) { component_host::ComponentHost::RunFor(ms); }
  ks::TestClock clock;
  // Optional, so that the scope begins in SetUp rather than when the fixture is constructed. It is
  // declared after the clock it refers to and is therefore destroyed before it.
  std::optional<ks::ScopedClock> clockScope;
};

TEST(LibraryLayoutTable, PlacesTheChildrenAroundTheSplitAboveTheStrip) {
  // The arguments are width, height, bar height, header height and split. The gap is 3 pixels on
  // either side of the split, giving 247 and 253. The header ends at 35 + 24 = 59, the tree starts
  // 4 above that at 55, and both panes stop at 600 - 30 = 570, above the strip.
  const ksdrep::LibraryLayout at = ksdrep::LayOutLibrary(800, 600, 35, 24, 250);
  EXPECT_EQ(at.bar.left, 0);
  EXPECT_EQ(at.bar.right, 800);
  EXPECT_EQ(at.bar.bottom, 35);
  EXPECT_EQ(at.header.top, 35);
  EXPECT_EQ(at.header.right, 247) << "3 pixels before the split";
  EXPECT_EQ(at.header.bottom, 59);
  EXPECT_EQ(at.tree.top, 55) << "over the header's lowest 4 pixels";
  EXPECT_EQ(at.tree.bottom, 570);
  EXPECT_EQ(at.list.left, 253);
  EXPECT_EQ(at.list.top, 35);
  EXPECT_EQ(at.list.right, 800);
  EXPECT_EQ(at.list.bottom, 570);
}

// Zero and negative splits count as wrong and give 250. Columns fall back one by one: "120,60"
// keeps its two widths and takes 200, 200 for the rest, while "x" yields all four defaults.
TEST_F(LibraryLayout, ReadsItsStoredLayoutWithTheDefaultsWhereAValueIsMissingOrWrong) {
  const struct {
    const char16_t* split;    // null: not stored
    const char16_t* columns;  // null: not stored
    int wantSplit;
    std::array<int, 4> wantColumns;
  } kCases[] = {{nullptr, nullptr, 250, {200, 80, 200, 200}},
                {u"0", u"120,60", 250, {120, 60, 200, 200}},
                {u"-5", u"x", 250, {200, 80, 200, 200}},
                {u"310", u"1,2,3,4", 310, {1, 2, 3, 4}}};
  for (const auto& c : kCases) {
    HKEY key = Create(HKEY_CURRENT_USER, library_test::kLayoutKey);
    // The cases share one registry, so the values of the case before are removed first; otherwise
    // a null case would read what its predecessor stored.
    RegDeleteValueW(key, u"SplitBarPos");
    RegDeleteValueW(key, u"FilesList Columns");
    if (c.split) SetText(key, u"SplitBarPos", c.split);
    if (c.columns) SetText(key, u"FilesList Columns", c.columns);
    RegCloseKey(key);
    // The component is made only after the values are in place and is never started: constructing
    // it is enough for the getters to show the stored layout.
    auto library = ks::MakeComObject<Component>();
    EXPECT_EQ(library->GetSplitPosition(), c.wantSplit);
    EXPECT_EQ(library->GetColumnWidths(), c.wantColumns);
  }
}

TEST_F(LibraryLayout, ShiftIgnoresTheStoredLayoutAndCloseWritesNarrowColumnsAsTen) {
  StoreLayout(u"SplitBarPos", u"400");
  StoreLayout(u"FilesList Sort", u"3");
  HWND frame = Host().Frame()->GetHwnd();
  // Shift goes down here and comes up only after Start, so it is held for the whole start. Each
  // posted key message is also taken off the queue at once, before the next step.
  PostMessageW(frame, WM_KEYDOWN, VK_SHIFT, 0);
  MSG message;
  PeekMessageW(&message, frame, 0, 0, PM_REMOVE);
  Start();
  PostMessageW(frame, WM_KEYUP, VK_SHIFT, 0);
  PeekMessageW(&message, frame, 0, 0, PM_REMOVE);
  EXPECT_EQ(component->GetSplitPosition(), 250) << "Shift held as the Library started";
  // Column 1 is narrowed to 3 pixels directly in the list control, so Close has to take the widths
  // from the control; it then writes 10 for this one.
  SendMessageW(component->GetFileList()->GetHwnd(), LVM_SETCOLUMNWIDTH, 1, 3);
  EXPECT_TRUE(Perform(u"Close"));
  // The 400 stored at the beginning was ignored, not kept: Close overwrites it with the split in
  // use.
  EXPECT_EQ(StoredLayout(u"SplitBarPos"), u"250");
  EXPECT_EQ(StoredLayout(u"FilesList Columns"), u"200,10,200,200");
}

TEST_F(LibraryLayout, BuildsTheHeaderTreeListAndBarOnceAndFollowsTheWindowsSize) {
  Start();
  ASSERT_TRUE(component->IsLayoutBuilt());
  const int bar = component->BarHeight();
  RECT list{}, tree{};
  GetWindowRect(component->GetFileList()->GetHwnd(), &list);
  GetWindowRect(component->GetFolderTree()->GetHwnd(), &tree);
  POINT origin{0, 0};
  // GetWindowRect answers in screen coordinates, so the client area's origin is subtracted to
  // compare with layout positions. The same origin serves after the resize, which relies on the
  // window staying where it is.
  ClientToScreen(component->GetHwnd(), &origin);
  EXPECT_EQ(list.left - origin.x, 253);
  EXPECT_EQ(list.top - origin.y, bar);
  EXPECT_EQ(list.right - origin.x, 800);
  EXPECT_EQ(list.bottom - origin.y, 570);
  EXPECT_EQ(tree.right - origin.x, 247);
  Host().Resize(1000, 500);
  GetWindowRect(component->GetFileList()->GetHwnd(), &list);
  EXPECT_EQ(list.right - origin.x, 1000);
  // The strip keeps its 30 pixels: 500 - 30 = 470.
  EXPECT_EQ(list.bottom - origin.y, 470);
  WCHAR title[64] = {};
  LVCOLUMNW column{LVCF_TEXT, 0, 0, title, 64, 0, 0, 0};
  // Column indexes start at 0, so 3 is the last of the four. The control copies the title into the
  // buffer given in the structure, at most 64 characters with the terminator.
  SendMessageW(component->GetFileList()->GetHwnd(), LVM_GETCOLUMNW, 3, reinterpret_cast<LPARAM>(&column));
  EXPECT_EQ(ks::WView(title), u"Modified");
}

TEST_F(LibraryCommandBar, IsThirtyFivePixelsWithLargeIconsAndTwentySevenWithSmall) {
  const struct {
    const char16_t* stored;  // null: no key
    int height;
  } kCases[] = {{nullptr, 35}, {u"0", 27}, {u"2", 35}};
  for (const auto& c : kCases) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\CommandBars");
    // The null case leaves the key in place without a LargeIcons value, which counts as large. Of
    // the stored values, "0" gives the small bar and "2" the large one.
    RegDeleteValueW(key, u"LargeIcons");
    if (c.stored) SetText(key, u"LargeIcons", c.stored);
    RegCloseKey(key);
    Start();
    EXPECT_EQ(component->BarHeight(), c.height) << (c.stored ? ks::ToUtf8(c.stored) : "none");
    EXPECT_TRUE(component->GetCommandBar()->IsHooked());
    // Host and component are let go in each round, so that the next Start builds a new bar from
    // the value stored for its case.
    Host().Release();
    component.Reset();
  }
}

TEST_F(LibraryCommandBar, LargeToolbarsSwitchesTheHeightAndTheChildrenFollow) {
  Start();
  ASSERT_EQ(component->BarHeight(), 35);
  EXPECT_EQ(component->LargeToolbars(VARIANT_FALSE), S_OK);
  EXPECT_EQ(component->BarHeight(), 27);
  RECT list{};
  // No message loop runs between the switch and this measurement, so LargeToolbars must have moved
  // the children by the time it returns.
  GetWindowRect(component->GetFileList()->GetHwnd(), &list);
  POINT origin{0, 0};
  ClientToScreen(component->GetHwnd(), &origin);
  EXPECT_EQ(list.top - origin.y, 27);
  EXPECT_EQ(component->LargeToolbars(VARIANT_TRUE), S_OK);
  EXPECT_EQ(component->BarHeight(), 35);
}

TEST_F(LibraryCommandBar, UpdateEnablesTheCommandsFromTheCommandStates) {
  Start();
  IDispatch* bars = component->GetCommandBar()->GetControl();
  ASSERT_NE(bars, nullptr);
  // Finds the bar's control by command id, hands it to OnCommandUpdate as the bar would, and reads
  // the enabled property back from the control. The result is thus what the user would see, not
  // the component's internal state.
  auto enabled = [&](LONG id) {
    ks::ComPtr<ICommandBarControl> control;
    ks::ComPtr<ICommandBars> kit;
    bars->QueryInterface(ks::IidOf<ICommandBars>(), kit.PutVoid());
    kit->FindControl(ks::Variant(), id, ks::Variant(), ks::Variant(), control.Put());
    EXPECT_NE(control, nullptr) << id;
    ks::ComPtr<IDispatch> dispatch;
    control->QueryInterface(IID_IDispatch, dispatch.PutVoid());
    component->OnCommandUpdate(dispatch.Get());
    ks::Variant on;
    ksdrep::DispGet(dispatch.Get(), kControlEnabled, &on);
    return on.vt == VT_BOOL && on.boolVal == VARIANT_TRUE;
  };
  // The states are worked out anew after each change of selection, before enabled() asks for them.
  // Here nothing is selected yet.
  component->UpdateCommandStates();
  EXPECT_FALSE(enabled(Component::kDeleteCommand));
  EXPECT_FALSE(enabled(Component::kOpenCommand));
  EXPECT_TRUE(enabled(Component::kAddServerCommand)) << "left as it was";
  SelectFiles(2);
  component->UpdateCommandStates();
  EXPECT_TRUE(enabled(Component::kDeleteCommand));
  EXPECT_FALSE(enabled(Component::kOpenCommand)) << "two files";
  EXPECT_FALSE(enabled(Component::kPropertiesCommand)) << "two files and no current folder";
  SelectFiles(1);
  component->UpdateCommandStates();
  EXPECT_TRUE(enabled(Component::kOpenCommand));
  EXPECT_TRUE(enabled(Component::kPropertiesCommand));
  EXPECT_FALSE(enabled(Component::kShareCommand)) << "no server file of the user";
}

TEST_F(LibraryTimers, TheFirstShowLoadsTheFoldersAfter200MsAndArmsTheRefreshOnce) {
  Start();
  EXPECT_TRUE(component->IsStartupPending());
  // 150 ms stays short of the 200 ms timer; the next 100 bring the clock to 250 and past it.
  Run(150);
  EXPECT_TRUE(component->IsStartupPending());
  Run(100);
  EXPECT_FALSE(component->IsStartupPending());
  EXPECT_EQ(StatusText(), "Ready");
  const auto& calls = Host().MainFrame()->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetBusy true"), calls.end());
  // A verb before the first show's load would have run it at once.
  component->WindowShow(SW_HIDE);
  component->WindowShow(SW_SHOW);
  // Long enough for another 200 ms load to have shown itself, had the second show armed one.
  Run(250);
  EXPECT_FALSE(component->IsStartupPending()) << "later shows only restore connections (timer 1007)";
}

TEST_F(LibraryTimers, AVerbBeforeTheFirstLoadRunsItAtOnce) {
  Start();
  // The clock is not moved in this test, so the load can only have come from the verb and not from
  // the timer.
  EXPECT_TRUE(Perform(u"MessageBox", u"now"));
  EXPECT_FALSE(component->IsStartupPending());
}

TEST_F(LibraryTimers, ATaskListRunsFromTimer1008After500MsAndWaitsWhileTimersAreHeld) {
  Start();
  // Lets the first load finish, so that it does not mix with the timing of the task list.
  Run(250);
  const std::string file = scratch.File("a.3d"), folder = scratch.File("out");
  std::filesystem::create_directories(folder);
  Write(file, "a");
  auto list = std::make_unique<ksdrep::KS3_TaskList>(component.Get());
  KS3_Task task;
  task.SetVerb(u"LCopy");
  // The parameters are one comma-separated text, source first and then target folder; both paths
  // are quoted.
  task.ParseParameters((Quote(file) + u"," + Quote(folder)).c_str());
  list->Add(task);
  // Ownership of the list passes to the component, which is why the test later asks the component,
  // not its own pointer, whether the list is gone.
  component->SetPendingTaskList(std::move(list));
  EXPECT_TRUE(component->StartPendingTaskList(true));
  Run(400);
  EXPECT_FALSE(Exists(folder + "/a.3d")) << "timer 1008 fires at 500 ms";
  component->EnableTimers(false);  // as while a verb runs
  Run(600);
  EXPECT_FALSE(Exists(folder + "/a.3d")) << "held, not killed";
  component->EnableTimers(true);
  // 600 ms is more than one full 500 ms period, so the timer comes round at least once after the
  // hold ends, wherever in its period it was.
  Run(600);
  EXPECT_TRUE(Exists(folder + "/a.3d"));
  EXPECT_EQ(component->GetPendingTaskList(), nullptr) << "deleted after its run";
  ASSERT_NE(component->GetProgressDialog(), nullptr) << "kept for the user to read";
  EXPECT_FALSE(ksdrep::KS3_DesignRepositoryComponent::TimerGuardHeld());
}

TEST_F(LibraryTimers, ASecondListWithin500MsReplacesTheFirstWhichNeverRuns) {
  Start();
  Run(250);
  const std::string folder = scratch.File("out");
  std::filesystem::create_directories(folder);
  for (const char* name : {"first.3d", "second.3d"}) {
    const std::string file = scratch.File(name);
    Write(file, name);
    auto list = std::make_unique<ksdrep::KS3_TaskList>(component.Get());
    KS3_Task task;
    task.SetVerb(u"LCopy");
    task.ParseParameters((Quote(file) + u"," + Quote(folder)).c_str());
    list->Add(task);
    component->SetPendingTaskList(std::move(list));
    component->StartPendingTaskList(true);
    // The second list arrives at 300 ms, before the first is due at 500. The loop ends at 600 ms
    // and the run after it at 900, past the second list's 300 + 500 = 800.
    Run(300);
  }
  Run(300);
  EXPECT_FALSE(Exists(folder + "/first.3d"));
  EXPECT_TRUE(Exists(folder + "/second.3d"));
}

TEST_F(LibraryTimers, AProgressDialogStillHeldElsewhereStopsTheNextRunWithText1001) {
  Start();
  Run(250);
  // The task shows a message box with "ran", so the recorded dialogs tell whether a list was
  // really run.
  auto makeList = [&] {
    auto list = std::make_unique<ksdrep::KS3_TaskList>(component.Get());
    KS3_Task task;
    task.SetVerb(u"MessageBox");
    task.AddParameter(u"ran");
    list->Add(task);
    component->SetPendingTaskList(std::move(list));
  };
  makeList();
  // Called directly, without the timer, so the outcome can be checked straight away.
  component->RunPendingTaskList();
  // This extra reference is what makes the dialog count as held elsewhere; the component's own
  // reference does not block a run, as the last two runs show.
  ks::ComPtr<ksdrep::KS3_DRTaskListProgressDlg> held = component->GetProgressDialog();
  ASSERT_NE(held, nullptr);
  answers.dialogs.clear();
  makeList();
  component->RunPendingTaskList();
  ASSERT_EQ(answers.dialogs.size(), 1u) << "the message only; the task did not run";
  EXPECT_EQ(answers.dialogs[0], "The tasks could not be run.");
  EXPECT_EQ(component->GetPendingTaskList(), nullptr) << "dropped without running";
  EXPECT_EQ(component->GetProgressDialog(), held.Get());
  // A hide while it is held says so and goes on.
  answers.dialogs.clear();
  // The held dialog only causes a message; the hide itself still succeeds.
  EXPECT_EQ(component->WindowShow(SW_HIDE), S_OK);
  ASSERT_EQ(answers.dialogs.size(), 1u);
  EXPECT_EQ(answers.dialogs[0], "The progress window of the last tasks is still in use.");
  held = nullptr;
  EXPECT_EQ(component->WindowShow(SW_SHOW), S_OK);
  // Let go by everyone else, the last run's dialog makes way for the next.
  answers.dialogs.clear();
  makeList();
  component->RunPendingTaskList();
  ASSERT_EQ(answers.dialogs.size(), 1u);
  EXPECT_EQ(answers.dialogs[0], "ran");
  answers.dialogs.clear();
  makeList();
  component->RunPendingTaskList();
  EXPECT_EQ(answers.dialogs, std::vector<std::string>{"ran"}) << "runs one after the other";
}

}  // namespace
