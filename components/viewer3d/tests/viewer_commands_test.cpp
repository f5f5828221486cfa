// The view-command runner on the real control: the table's rows, unknown
// ids, one command replacing another, states asked of temporary commands,
// picks, the repeat after a completed markup; the focus and look-at
// commands ended by the control's complete and aborted actions with their
// prompts; the task bar's stop and repeat boxes, the results pane and the
// scale command's stored unit.
#include <string>
#include <vector>

#include "components/viewer3d/src/commands/ks3_view_command.h"
#include "components/viewer3d/src/commands/ks3_vc_scale.h"
#include "components/viewer3d/src/panes/ks3_view_measurements.h"
#include "components/viewer3d/src/panes/ks3_view_task_bar.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "platform/base/global_memory.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::ViewerTest;

// What the probe commands did, in order.
std::vector<std::string> g_log;

// A command that logs its life and waits; id 9001 reports a caption,
// 9002 ends at once, 9003 keeps running after a completed markup.
class Probe final : public ksviewer::KS3_ViewCommand {
 public:
  // Logging in the constructor as well as in Start lets the tests see the gap between the two,
  // where the component removes the previous command.
  Probe(ksviewer::KS3_ViewerComponent* component, int id) : KS3_ViewCommand(component, id) {
    g_log.push_back("make " + std::to_string(id));
  }
  // The destructor is the only sign of the moment the component deletes a command. The id is still
  // readable, since the base part is destroyed after this body.
  ~Probe() override { g_log.push_back("end " + std::to_string(GetCommandId())); }
  // The prompt is set before the result is known, so 9002 sets it as well. Only 9002 answers true,
  // and the component then deletes it at once instead of keeping it as the running command.
  bool Start() override {
    g_log.push_back("start " + std::to_string(GetCommandId()));
    Prompt(510);
    return GetCommandId() == 9002;
  }
  // True ends the command and false keeps it running, so 9001 ends with its markup and 9003
  // survives it.
  bool OnMarkupComplete(IUnknown*) override { return GetCommandId() != 9003; }
  ksviewer::KS3_ViewCommandState GetUIState() override {
    ksviewer::KS3_ViewCommandState state;
    state.flags = ksviewer::KS3_ViewCommandState::kChecked;
    state.caption = u"Probe";
    return state;
  }
};

// One factory serves all three rows; the id passed in decides how the probe behaves. The component
// deletes what it returns.
ksviewer::KS3_ViewCommand* MakeProbe(ksviewer::KS3_ViewerComponent* component, int id) {
  return new Probe(component, id);
}

class ViewCommands : public ViewerTest {
 protected:
  // The log is global and outlives each test, so it is emptied first. The probe rows can be added
  // only after Start, when the component and its table exist.
  void SetUp() override {
    g_log.clear();
    Start();
    for (int id : {9001, 9002, 9003}) component->CommandTable()[id] = &MakeProbe;
  }
  // Takes the arguments in reading order and reverses them, because DISPPARAMS stores the last
  // argument first: {a, b} arrives with b in slot 0. The params point into the local vector, which
  // lives until OnControlEvent returns.
  void Fire(DISPID id, std::vector<ks::Variant> arguments = {}) {
    std::vector<ks::Variant> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    component->OnControlEvent(id, &params);
  }
  void MouseAction(const char16_t* name) { Fire(kOrbisEventMouseAction, {ks::Variant(ks::Bstr(name))}); }
  // 0 stands for no running command, so it must not be used as a command id in these tests.
  int Running() const { return component->GetRunningCommand() ? component->GetRunningCommand()->GetCommandId() : 0; }
  bool TaskBarShown() const { return component->GetTaskBar() && component->GetTaskBar()->IsShown(); }
  // Reads the prompt whether or not the bar is shown, which lets tests check the closing prompt
  // after the bar has been hidden. Unlike TaskBarShown it needs the task bar to exist.
  std::string Prompt() const { return ks::ToUtf8(component->GetTaskBar()->GetPrompt()); }
  // Expected prompts are looked up by id in the same texts the component uses, so the tests do not
  // depend on their wording.
  static std::string Text(UINT id) { return ks::ToUtf8(ksviewer::ViewerText(id)); }
};

TEST_F(ViewCommands, TableHoldsTheBuiltRowsAndUnknownIdsOnlyEndTheRunningOne) {
  // The rows are checked with count, which, unlike indexing, cannot add a missing row while
  // testing for it.
  const auto& table = component->GetCommandTable();
  for (int id : {1021, 1022, 1023, 1024, 1072, 1112, 1113, 1176, 1189, 5001, 5005, 5010})
    EXPECT_EQ(table.count(id), 1u) << id;
  component->RunCommand(9001);
  ASSERT_EQ(Running(), 9001);
  EXPECT_TRUE(TaskBarShown());
  // The id has no row, so nothing new is made, yet the running probe is still ended and the bar
  // hidden.
  component->RunCommand(4242);
  EXPECT_EQ(Running(), 0) << "an unknown id ends the running command";
  EXPECT_FALSE(TaskBarShown());
  const ksviewer::KS3_ViewCommandState unknown = component->GetCommandState(4242);
  EXPECT_EQ(unknown.flags, 0u);
  EXPECT_FALSE(unknown.caption.has_value());
}

TEST_F(ViewCommands, NextCommandReplacesTheRunningOneBeforeItStarts) {
  component->RunCommand(9001);
  component->RunCommand(9003);
  // The new command is built while the old one is still alive, and started only after the old one
  // is deleted. A constructor therefore must not touch anything the previous command still holds;
  // such work belongs in Start.
  EXPECT_EQ(g_log, (std::vector<std::string>{"make 9001", "start 9001", "make 9003", "end 9001", "start 9003"}));
  EXPECT_EQ(Running(), 9003);
  component->RunCommand(9002);
  EXPECT_EQ(Running(), 0) << "a command that ends at once leaves none running";
  // 9002 first replaces 9003 in the usual order, then finishes in Start and is deleted, so its own
  // end is the last entry.
  EXPECT_EQ(g_log.back(), "end 9002");
}

TEST_F(ViewCommands, StatesComeFromTemporaryCommandsLeavingTheRunningOne) {
  component->RunCommand(9001);
  ksviewer::KS3_ViewCommand* running = component->GetRunningCommand();
  // Emptied so that the comparison below sees only what the state query does.
  g_log.clear();
  ksviewer::KS3_ViewCommandState state = component->GetCommandState(9001);
  EXPECT_TRUE(state.IsChecked());
  ASSERT_TRUE(state.caption.has_value());
  EXPECT_EQ(ks::ToUtf8(*state.caption), "Probe");
  // The query builds a second 9001, asks it and deletes it without calling Start, so GetUIState
  // has to work on a command that was never started.
  EXPECT_EQ(g_log, (std::vector<std::string>{"make 9001", "end 9001"}));
  // The same pointer, not just the same id: the running object was neither replaced nor restarted.
  EXPECT_EQ(component->GetRunningCommand(), running);
  const ksviewer::KS3_ViewCommandState copy = state;
  state.caption.reset();
  EXPECT_EQ(ks::ToUtf8(*copy.caption), "Probe") << "the copy owns its caption";
}

TEST_F(ViewCommands, PicksEndTheRunningCommandAndNothingWithoutOne) {
  // With nothing running the pick must not make a command either, so the log stays empty.
  Fire(kOrbisEventPick, {ks::Variant(int32_t{3})});
  EXPECT_TRUE(g_log.empty());
  component->RunCommand(1023);
  ASSERT_EQ(Running(), 1023);
  Fire(kOrbisEventPick, {ks::Variant(int32_t{3})});
  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(TaskBarShown());
}

TEST_F(ViewCommands, RepeatRestartsTheCommandAfterACompletedMarkup) {
  component->RunCommand(9003);
  // Takes no id: it remembers the command that is running now, so it must come after RunCommand.
  component->SetRepeatCommand();
  EXPECT_EQ(component->GetRepeatCommand(), 9003);
  component->OnCommandMarkup(nullptr);
  EXPECT_EQ(Running(), 9003) << "its markup did not end it";
  // Cleared after the markup, so that the log holds only the restart.
  g_log.clear();
  // The restart comes from a timer, so messages have to be pumped for a while before it can be
  // seen. It follows the replacement order with one id on both sides: the new 9003 is made, the
  // old one ended, the new one started.
  component_host::ComponentHost::RunFor(300);
  EXPECT_EQ(g_log, (std::vector<std::string>{"make 9003", "end 9003", "start 9003"})) << "timer 1012 ran it anew";
  // Without this the markup below would find a command still set to repeat.
  component->ClearRepeatCommand();
  component->RunCommand(9001);
  // This probe accepts the markup, so it ends, and the results pane opens on that path even though
  // no text was given.
  component->OnCommandMarkup(nullptr);
  EXPECT_EQ(Running(), 0);
  EXPECT_TRUE(component->GetResultsPane()->IsShown()) << "an ended markup shows its (empty) text";
}

TEST_F(ViewCommands, StopEndsTheCommandWithItsPromptAndLeavesAnIdleComponentQuiet) {
  // A known text is put in first, so that an unwanted prompt from the idle stop would show as a
  // change.
  component->GetTaskBar()->SetPrompt(u"before");
  component->StopCurrent();
  EXPECT_EQ(Prompt(), "before") << "nothing ran: no prompt";
  component->RunCommand(9001);
  component->StopCurrent();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(Prompt(), Text(500));
  component->RunCommand(1022);
  // Here the prompt is 504, not the 500 the probe got: the control reports its aborted zoom during
  // the stop, and the command ends through that report.
  component->StopCurrent();
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(Prompt(), Text(504)) << "the control's stop aborts its zoom window first, with its own prompt";
}

// The focus and look-at commands, ended by the control's reports.
TEST_F(ViewCommands, FocusAndLookCommandsEndOnTheControlsReportsWithTheirPrompts) {
  // Each row gives a command's opening prompt, then the action name and prompt for both ways of
  // ending. 1023 and 1024 share the completion prompt 505 but differ when aborted, 506 against
  // 508.
  struct Case {
    int id;
    UINT startPrompt;
    const char16_t* complete;
    UINT completePrompt;
    const char16_t* aborted;
    UINT abortPrompt;
  } cases[] = {
      {1022, 512, u"ZOOM_WINDOW_COMPLETE", 503, u"ZOOM_WINDOW_ABORTED", 504},
      {1023, 510, u"FOCUS_ON_PART_COMPLETE", 505, u"FOCUS_ON_PART_ABORTED", 506},
      {1024, 511, u"FOCUS_ON_POINT_COMPLETE", 505, u"FOCUS_ON_POINT_ABORTED", 508},
      {1112, 510, u"LOOK_AT_COMMAND_COMPLETE", 738, u"LOOK_AT_COMMAND_ABORTED", 739},
      {1113, 510, u"LOOK_AT_COMMAND_COMPLETE", 738, u"LOOK_AT_COMMAND_ABORTED", 739},
      {1176, 510, u"LOOK_AT_COMMAND_COMPLETE", 738, u"LOOK_AT_COMMAND_ABORTED", 739},
  };
  for (const Case& c : cases) {
    // Each command is run twice, as either report ends it; the ASSERT makes sure that it was
    // really waiting for the report.
    for (bool completes : {true, false}) {
      component->RunCommand(c.id);
      ASSERT_EQ(Running(), c.id);
      EXPECT_TRUE(TaskBarShown()) << c.id;
      EXPECT_EQ(Prompt(), Text(c.startPrompt)) << c.id;
      MouseAction(completes ? c.complete : c.aborted);
      EXPECT_EQ(Running(), 0) << c.id;
      EXPECT_FALSE(TaskBarShown()) << c.id;
      EXPECT_EQ(Prompt(), Text(completes ? c.completePrompt : c.abortPrompt)) << c.id << " " << completes;
    }
  }
  // Guards the comparisons above: if the texts were missing, two empty strings would compare equal
  // and prove nothing.
  EXPECT_FALSE(Text(505).empty());
}

TEST_F(ViewCommands, FocusAllAndTheNewFrameEndAtOnceWithoutTheTaskBar) {
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("grid.qvm"))));
  // The cursor is compared by handle, so the command must put back the very one that was set
  // before it ran.
  const HCURSOR before = GetCursor();
  component->RunCommand(1021);
  EXPECT_EQ(GetCursor(), before) << "the wait cursor went back";
  EXPECT_EQ(Running(), 0);
  EXPECT_FALSE(TaskBarShown());
  answers.texts.clear();
  component->RunCommand(1072);
  EXPECT_EQ(Running(), 0) << "the frame dialog was answered and the command ended";
  EXPECT_FALSE(TaskBarShown());
}

TEST_F(ViewCommands, TaskBarStopAndRepeatBoxes) {
  HWND bar = component->GetTaskBar()->GetHwnd();
  SendMessageW(GetDlgItem(bar, ksviewer::KS3_ViewTaskBar::kRepeat), BM_CLICK, 0, 0);
  EXPECT_EQ(component->GetRepeatCommand(), 0) << "checked while nothing runs: unchanged";
  // Each BM_CLICK toggles the box. The first click checked it with nothing running, this one
  // clears it, and the next checks it again while 1022 runs, which is when the id is taken.
  SendMessageW(GetDlgItem(bar, ksviewer::KS3_ViewTaskBar::kRepeat), BM_CLICK, 0, 0);
  component->RunCommand(1022);
  SendMessageW(GetDlgItem(bar, ksviewer::KS3_ViewTaskBar::kRepeat), BM_CLICK, 0, 0);
  EXPECT_EQ(component->GetRepeatCommand(), 1022);
  // Stop also cancels the repeat: the remembered id returns to 0 and the box is unchecked,
  // otherwise the stopped command could start again.
  SendMessageW(GetDlgItem(bar, ksviewer::KS3_ViewTaskBar::kStop), BM_CLICK, 0, 0);
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(component->GetRepeatCommand(), 0);
  EXPECT_FALSE(component->GetTaskBar()->IsRepeatChecked());
}

TEST_F(ViewCommands, ResultsPaneShowsItsTextOnlyWhenShownAndCopiesItAsWesternText) {
  ksviewer::KS3_ViewMeasurements* pane = component->GetResultsPane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(ks::ToUtf8(pane->GetShownText()), "X: 0.000  Y: 0.000  Z: 0.000");
  pane->SetText(u"D=10.00 mm");
  EXPECT_EQ(ks::ToUtf8(pane->GetShownText()), "X: 0.000  Y: 0.000  Z: 0.000") << "SetText alone shows nothing";
  pane->ShowPane(true);
  EXPECT_EQ(ks::ToUtf8(pane->GetShownText()), "D=10.00 mm");
  EXPECT_TRUE(pane->IsShown());
  auto clipboardText = [] {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr)) return text;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  };
  // The sharp s and the degree sign become the single bytes DF and B0, and a character outside the
  // Western code page becomes "?". The expected literal is split after \xdf because the D that
  // follows is a hex digit and would be read as part of the escape.
  struct Case {
    const char16_t* text;
    std::string copied;
  } cases[] = {{u"", ""}, {u"\u00dfD=2.5 \u00b0", "\xdf" "D=2.5 \xb0"}, {u"\u4e2d", "?"}};
  for (const Case& c : cases) {
    pane->SetText(c.text);
    pane->CopyText();
    EXPECT_EQ(clipboardText(), c.copied);
  }
  SendMessageW(GetDlgItem(pane->GetHwnd(), ksviewer::KS3_ViewMeasurements::kClose), BM_CLICK, 0, 0);
  EXPECT_FALSE(pane->IsShown());
}

class ViewerScale : public ViewCommands {
 protected:
  std::string StoredUnit() {
    WCHAR text[64] = {};
    // One character less than the buffer is offered. A registry string may be stored without its
    // terminator, and the zeroed last character then still ends the text.
    DWORD bytes = sizeof text - sizeof(WCHAR);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ksviewer::KS3_VC_Scale::kUnitsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return "<none>";
    const LSTATUS read = RegQueryValueExW(key, u"Units", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? ks::ToUtf8(ks::WView(text)) : "<none>";
  }
};

TEST_F(ViewerScale, UnitCommandsStoreTheirNameAndEndAtOnce) {
  HKEY key = nullptr;
  // Makes sure the key is absent for the first command, whatever earlier tests stored.
  RegDeleteTreeW(HKEY_CURRENT_USER, ksviewer::KS3_VC_Scale::kUnitsKey);
  component->RunCommand(5009);
  EXPECT_EQ(StoredUnit(), "<none>") << "the key is opened, never made";
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ksviewer::KS3_VC_Scale::kUnitsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  struct Case {
    int id;
    const char* name;
  } cases[] = {{5009, "Feet"}, {5010, "Miles"}, {5001, "Microns"}, {5008, "Inches"}};
  // Each row stores a different name from the one before, so a command that wrote nothing would be
  // noticed.
  for (const Case& c : cases) {
    component->RunCommand(c.id);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(StoredUnit(), c.name) << c.id;
  }
  // "Inches" is left from the last row above, so reading it again shows that 1189 wrote nothing.
  component->RunCommand(1189);
  EXPECT_EQ(StoredUnit(), "Inches") << "the list's own id names no unit";
}

}  // namespace
