// The command dispatch through the real command bars: clicks as the kit's
// Execute event, states through the Update handler, the script's events.
#include <gtest/gtest.h>

#include "app/kestrane_cmdid.h"
#include "app/src/commandbars/command_dispatch.h"
#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/ui/window.h"

namespace kestrane_test {
namespace {

using kestrane::CommandRow;
using kestrane::CommandRule;
using kestrane::CommandRun;

// Click goes through the kit's own Execute, so the event wiring is tested too, while Update calls
// the handler directly with the control. Expected spells a table row the way the test component
// notes a call, so the two texts can be compared as they are.
class CommandDispatchTest : public CommandBarsTest {
 protected:
  void Click(int id) {
    ks::ComPtr<IDispatch> control = KitControl(id);
    // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(control) << id;
    EXPECT_EQ(kestrane::KitCall(control.Get(), kControlExecute, {}), S_OK);
  }
  void Update(int id) {
    ks::ComPtr<IDispatch> control = KitControl(id);
    ASSERT_TRUE(control) << id;
    kestrane::OnCommandUpdate(*app_, control.Get());
  }
  // A row without arguments gives "Save();", one with a single argument "SaveCopy(a);" and one
  // with two "Open(a|b);". A second argument counts only when there is a first.
  static std::string Expected(const CommandRow& row) {
    std::string text = ks::ToUtf8(ks::WView(row.member)) + "(";
    if (row.arg1) text += ks::ToUtf8(ks::WView(row.arg1));
    if (row.arg1 && row.arg2) text += "|" + ks::ToUtf8(ks::WView(row.arg2));
    return text + ");";
  }
};

// Runs over the command table itself, so a new verb or active row is covered without a change
// here, provided that the test component has the member.
TEST_F(CommandDispatchTest, EveryVerbAndActiveRowCallsItsMemberWithItsArguments) {
  RegisterCommands(u"Docs", u"15");
  kestrane::KS3_App& app = StartWithBars();
  for (const CommandRow& row : kestrane::CommandTable()) {
    if (row.run != CommandRun::kVerb && row.run != CommandRun::kActive) continue;
    // The component's log only grows. The text from before the click is kept to cut it off
    // afterwards, which leaves just what this click added.
    const std::string before = ks::ToUtf8(Calls());
    script_->events.clear();
    Click(row.id);
    const std::string after = ks::ToUtf8(Calls());
    // substr throws when its start lies past the end, so a log that became shorter must stop the
    // test here.
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.substr(before.size()), Expected(row)) << row.id;
    // A command that the application handles gives scripts the before-event 136 alone, with
    // handled still 0; event 134 does not follow.
    EXPECT_EQ(ScriptEvents(), std::vector<std::string>{"136(" + std::to_string(row.id) + ",0)"}) << row.id;
    EXPECT_EQ(app.ActiveComponentId(), 15);
  }
}

TEST_F(CommandDispatchTest, CentreRowsLeaveTheActiveComponentAndSwitchRowsChangeIt) {
  RegisterCommands(u"Library", u"5");
  RegisterCommands(u"Docs", u"15");
  RegisterCommands(u"Centre", u"1000");
  kestrane::KS3_App& app = StartWithBars();
  // Component 15 is made active first, so the centre rows can be seen to leave it active while
  // their calls arrive at 1000.
  app.SwitchToComponent(15);
  for (const CommandRow& row : kestrane::CommandTable()) {
    if (row.run != CommandRun::kCentre) continue;
    const std::string before = ks::ToUtf8(Calls(1000));
    Click(row.id);
    EXPECT_EQ(ks::ToUtf8(Calls(1000)).substr(before.size()), Expected(row)) << row.id;
    EXPECT_EQ(app.ActiveComponentId(), 15) << row.id;
  }
  for (const CommandRow& row : kestrane::CommandTable()) {
    if (row.run != CommandRun::kSwitch) continue;
    // Starts from a component other than the target, so the click has a change to make: a row for
    // 15 starts from 5, the others start from 15.
    app.SwitchToComponent(row.target == 15 ? 5 : 15);
    Click(row.id);
    EXPECT_EQ(app.ActiveComponentId(), row.target) << row.id;
  }
}

TEST_F(CommandDispatchTest, IdentifiersWithoutHandlerReachScripts) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  for (int id : std::initializer_list<int>{CMDID_FILE_MENU, CMDID_FILE_EXPORT_MENU, CMDID_EDIT_MENU, CMDID_DOCUMENTS_MENU, CMDID_TOOLS_MENU,
                 CMDID_TOOLBARS_MENU, CMDID_HELP_MENU, CMDID_SNAPSHOT_MENU, CMDID_OFFICE_MENU}) {
    script_->events.clear();
    Click(id);
    const std::string text = std::to_string(id);
    // Since no handler of the application takes these, event 134 follows the before-event, in that
    // order.
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"136(" + text + ",0)", "134(" + text + ")"}));
  }
}

TEST_F(CommandDispatchTest, EveryStateRuleFollowsTheActiveComponent) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  for (const CommandRow& row : kestrane::CommandTable()) {
    // Rows without a rule have nothing to check, and the two image-size rules follow the bars'
    // setting and not a component's states; ToolbarEntriesSwitchImagesAndTheirChecksFollow covers
    // those.
    if (row.rule == CommandRule::kNone || row.rule == CommandRule::kLargeIcons ||
        row.rule == CommandRule::kSmallIcons)
      continue;
    ks::ComPtr<IDispatch> control = KitControl(row.id);
    ASSERT_TRUE(control) << row.id;
    const ks::wstring first = kestrane::UiVerbName(row.verb1), second = kestrane::UiVerbName(row.verb2);
    struct Case {
      ks::wstring states;
      bool enabled;
    };
    // With no states on, only kEnabled rows are enabled; with both verbs on, every rule tested
    // here is satisfied. The two extra cases tell the paired rules apart: the second verb alone is
    // enough for kVerbOr, while the first alone is not enough for kVerbAnd.
    std::vector<Case> cases{{u"", row.rule == CommandRule::kEnabled}, {first + u";" + second, true}};
    if (row.rule == CommandRule::kVerbOr) cases.push_back({second, true});
    if (row.rule == CommandRule::kVerbAnd) cases.push_back({first, false});
    for (const Case& c : cases) {
      SetUiStates(c.states.c_str());
      // The control is first set to the opposite of the expected state, so a handler that does
      // nothing can't pass.
      kestrane::KitPut(control.Get(), kControlEnabled, ks::Variant(!c.enabled));
      script_->events.clear();
      kestrane::OnCommandUpdate(*app_, control.Get());
      EXPECT_EQ(KitFlag(control.Get(), kControlEnabled), c.enabled) << row.id << " " << ks::ToUtf8(c.states);
      if (row.rule == CommandRule::kVerbShown) EXPECT_EQ(KitFlag(control.Get(), kControlVisible), c.enabled);
      const std::string text = std::to_string(row.id);
      // The before-event carries enabled as -1 in every case, also where the rule then disables
      // the control. The last argument, handled, stays 0, and 135 follows.
      EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"137(" + text + ",-1,0)", "135(" + text + ")"}));
    }
  }
}

TEST_F(CommandDispatchTest, WithoutAnActiveComponentGroupAKeepsItsStateAndGroupBIsEnabled) {
  StartWithBars();
  ASSERT_EQ(app_->ActiveComponent(), nullptr);
  for (int id : std::initializer_list<int>{CMDID_FILE_CLOSEWORKSPACE, CMDID_FILE_SHARE, CMDID_TOOLS_STOP, CMDID_DOCUMENTS_REMOVE}) {
    ks::ComPtr<IDispatch> control = KitControl(id);
    // Disabled beforehand in both loops: still disabled shows that the handler left the first
    // group alone, and enabled shows that it set the second.
    kestrane::KitPut(control.Get(), kControlEnabled, ks::Variant(false));
    kestrane::OnCommandUpdate(*app_, control.Get());
    EXPECT_FALSE(KitFlag(control.Get(), kControlEnabled)) << id;
  }
  for (int id : std::initializer_list<int>{CMDID_FILE_SAVE, CMDID_EDIT_COPY, CMDID_FILE_IMPORT}) {
    ks::ComPtr<IDispatch> control = KitControl(id);
    kestrane::KitPut(control.Get(), kControlEnabled, ks::Variant(false));
    kestrane::OnCommandUpdate(*app_, control.Get());
    EXPECT_TRUE(KitFlag(control.Get(), kControlEnabled)) << id;
  }
  // The check-out entries stay hidden.
  ks::ComPtr<IDispatch> checkOut = KitControl(CMDID_FILE_CHECKOUT);
  kestrane::OnCommandUpdate(*app_, checkOut.Get());
  EXPECT_FALSE(KitFlag(checkOut.Get(), kControlVisible));
}

TEST_F(CommandDispatchTest, AScriptTakesOverCommandsAndStates) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  // With Save on, the rule by itself would enable the control, so a disabled result below can only
  // come from the script.
  SetUiStates(u"Save");
  script_->onEvent = [](DISPID id, DISPPARAMS* params) {
    // Arguments come last first: handled is the first of them.
    if (id == kestrane::kEventCommandBarBeforeExecute) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    // The event's arguments are id, enabled, handled, so in reversed order handled is rgvarg[0]
    // and enabled is rgvarg[1]. The script answers "disabled" and claims the update.
    if (id == kestrane::kEventCommandBarBeforeUpdate) {
      *params->rgvarg[0].pboolVal = VARIANT_TRUE;
      *params->rgvarg[1].pboolVal = VARIANT_FALSE;
    }
  };
  const ks::wstring before = Calls();
  script_->events.clear();
  Click(CMDID_FILE_OPEN);
  EXPECT_EQ(Calls(), before) << "the application's handler does not run";
  // A script that sets handled turns the 0 into -1, and event 134 still follows, although the
  // application's own handler was kept out.
  EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"136(57601,-1)", "134(57601)"}));
  script_->events.clear();
  Update(CMDID_FILE_SAVE);
  EXPECT_FALSE(KitFlag(KitControl(CMDID_FILE_SAVE).Get(), kControlEnabled));
  EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"137(57603,0,-1)", "135(57603)"}));
}

TEST_F(CommandDispatchTest, AnUpdateIsOneFiringForTheModelWithBothEventsInside) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  SetUiStates(u"Save");
  for (int id : {CMDID_FILE_SAVE, CMDID_FILE_CLOSEWORKSPACE, CMDID_APP_ABOUT}) {
    script_->events.clear();
    model_->firings.clear();
    Update(id);
    // One true and one false for the pair of events: the model sees a single span around the whole
    // update, not one for each event.
    EXPECT_EQ(model_->firings, (std::vector<bool>{true, false})) << id;
    EXPECT_EQ(ScriptEvents().size(), 2u) << id;
  }
  // Events fired on their own still tell the model of each firing.
  model_->firings.clear();
  // Called directly, outside OnCommandUpdate, each event makes a span of its own, so two calls
  // give two pairs.
  app_->Events().CommandBarUpdate(CMDID_FILE_SAVE);
  app_->Events().CommandBarUpdate(CMDID_FILE_SAVE);
  EXPECT_EQ(model_->firings, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CommandDispatchTest, StopLeavesTheFrameBusyOnlyWhileAComponentStops) {
  StartWithBars();
  Click(CMDID_TOOLS_STOP);
  // -1 stands for no busy command. Nothing is registered here, so Stop has to end its busy state
  // itself.
  EXPECT_EQ(app_->BusyCommand(), -1) << "no component to end it: the frame is enabled again";
  EXPECT_TRUE(IsWindowEnabled(app_->GetFrameWindow()->GetHwnd()));
}

TEST_F(CommandDispatchTest, StopOnAComponentKeepsTheFrameBusyForIt) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  Click(CMDID_TOOLS_STOP);
  EXPECT_EQ(app_->BusyCommand(), CMDID_TOOLS_STOP);
  EXPECT_NE(Calls().find(u"Stop();"), ks::wstring::npos);
  // The test component's Stop only notes the call and never reports an end, so the test clears the
  // busy state itself.
  app_->SetBusy(false, -1);
}

TEST_F(CommandDispatchTest, ToolbarEntriesSwitchImagesAndTheirChecksFollow) {
  RegisterCommands(u"Docs", u"15");
  StartWithBars();
  Click(CMDID_TOOLBARS_SMALL);
  // The checks are refreshed by the update handler, so both entries are updated before their flags
  // are read.
  Update(CMDID_TOOLBARS_LARGE);
  Update(CMDID_TOOLBARS_SMALL);
  EXPECT_FALSE(KitFlag(KitControl(CMDID_TOOLBARS_LARGE).Get(), kControlChecked));
  EXPECT_TRUE(KitFlag(KitControl(CMDID_TOOLBARS_SMALL).Get(), kControlChecked));
  EXPECT_NE(Calls().find(u"LargeToolbars(false);"), ks::wstring::npos);
  Click(CMDID_TOOLBARS_LARGE);
  Update(CMDID_TOOLBARS_LARGE);
  EXPECT_TRUE(KitFlag(KitControl(CMDID_TOOLBARS_LARGE).Get(), kControlChecked));
}

TEST_F(CommandDispatchTest, AVerbNoComponentKnowsShowsItsName) {
  StartWithBars();
  const size_t before = Messages().size();
  Click(CMDID_FILE_SAVECOPY);
  // Exactly one message must be added, and the ASSERT also guards the call of back() on the next
  // line.
  ASSERT_EQ(Messages().size(), before + 1);
  EXPECT_NE(Messages().back().find(u"\"SaveCopy\""), ks::wstring::npos);
}

}  // namespace
}  // namespace kestrane_test
