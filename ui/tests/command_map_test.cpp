// Popup menus and command routing: menus loaded by level or from the
// host's module, copied into the command-bars control with their groups,
// states applied, the popup answered by the modal script and deleted, and
// every command offered to the host first.
#include <gtest/gtest.h>

#include "platform/ui/modal_script.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/resource_menu.h"
#include "ui/tests/ui_fixture.h"

namespace {

using KsuiCommandMap = ksui_test::UiTest;

// Records what the map runs in ran and the order of its popup hooks in hooks, so a test can tell a
// command that was only chosen from one that was executed.
class TestCommands final : public ksui::CommandMap {
 public:
  explicit TestCommands(const WCHAR* name = u"TEST") : CommandMap(name) {
    // The first argument of a state holds its flags. The expected popup text below shows 0x2 as
    // disabled, 0x9 as disabled and checked, and 0x1000 as the default item.
    Register(101, [this] { ran.push_back(101); }, [] { return ksui::CommandState(0x2, 0, nullptr); });
    Register(102, [this] { ran.push_back(102); }, [] { return ksui::CommandState(0x9, 0, nullptr); });
    // A null handler is allowed. The state still renames the menu item, but Execute(103) answers
    // false because there is nothing to run.
    Register(103, nullptr, [] { return ksui::CommandState(0, 0, u"Renamed"); });
    Register(201, [this] { ran.push_back(201); }, [] { return ksui::CommandState(0x1000, 0, nullptr); });
    // A second registration of an id changes nothing.
    Register(101, [this] { ran.push_back(-101); }, [] { return ksui::CommandState(0x8, 0, nullptr); });
  }
  void OnBeforePopup() override { hooks += "before;"; }
  void OnAfterPopup() override { hooks += "after;"; }
  std::vector<LONG> ran;
  std::string hooks;
};

// Only the difference between two calls matters: a test takes the number before a popup and
// expects it again afterwards.
size_t BarCount() {
  return static_cast<size_t>(ksui::GetLong(ksui::KsuiSettings::GetInstance().GetCommandBars().Get(), 1));
}

TEST_F(KsuiCommandMap, BuildsTheLevelsMenuWithGroupsAndStatesAndAnswersTheChoice) {
  ksui::SetUiResourceModule(ksui_test::TestTexts(u"KsuiTestMenus.dll"), 1033);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  const size_t bars = BarCount();
  TestCommands commands;
  ks::ui::ModalScript script;
  // The popup is modal, so its answer must be queued before TrackPopup is called.
  script.ChooseMenuItem(103);
  EXPECT_EQ(commands.TrackPopup(), 103);
  ASSERT_EQ(host.popups.size(), 1u);
  // Submenu items are indented by two spaces, and "group" marks an item that begins a group. Item
  // 103 has the caption from its state, not the one in the resource.
  EXPECT_EQ(host.popups[0],
            "101\tdisabled\tOne\n"
            "popup\tenabled,group\tSub\n"
            "  201\tenabled,default\tInner\n"
            "102\tdisabled,checked,group\tTwo\n"
            "103\tenabled\tRenamed\n");
  EXPECT_EQ(commands.hooks, "before;after;");
  EXPECT_EQ(BarCount(), bars) << "the popup bar is deleted";
  EXPECT_TRUE(commands.ran.empty()) << "TrackPopup only answers the id";

  // The level picks the menu resource. Item 111 has no registration here, so it keeps its own
  // caption and is enabled.
  settings().put_Level(1);
  // Choosing 0 closes the popup without a choice, and TrackPopup then answers 0.
  script.ChooseMenuItem(0);
  EXPECT_EQ(commands.TrackPopup(), 0);
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(host.popups[1], "111\tenabled\tLevel one\n");
}

TEST_F(KsuiCommandMap, ContextResourcesComeFromTheHostForOneMenuOnly) {
  ksui::SetUiResourceModule(ksui_test::TestTexts(u"KsuiTestMenus.dll"), 1033);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  struct Case {
    const char* what;
    HMODULE hostModule;
    const WCHAR* menu;
    const char* shown;
  } const cases[] = {
      {"the host's IDM_TEST", ksui_test::TestTexts(u"KsuiHostMenus.dll"), u"TEST", "301\tenabled\tHost's own\n"},
      {"IDM_OTHER from the library when the host lacks it", ksui_test::TestTexts(u"KsuiHostMenus.dll"), u"OTHER",
       "401\tenabled\tOther from the library\n"},
      {"the level's menu without a host module", nullptr, u"TEST", "101\tdisabled\tOne\n"},
  };
  for (const Case& c : cases) {
    host.resources = c.hostModule;
    host.popups.clear();
    // The option is switched on again in each pass because a single popup uses it up, as the check
    // at the end of the pass shows.
    settings().PutStyle(u"usecontextresources=on");
    ASSERT_TRUE(settings().UseContextResources());
    TestCommands commands(c.menu);
    commands.TrackPopup();
    ASSERT_EQ(host.popups.size(), 1u) << c.what;
    // Only the start of the text is compared, since a menu may go on after its first item. The
    // level's menu, for one, has more items after 101.
    EXPECT_EQ(host.popups[0].substr(0, std::string(c.shown).size()), c.shown) << c.what;
    EXPECT_FALSE(settings().UseContextResources()) << c.what;
  }
  // Nothing built (no such menu anywhere) still turns the option off.
  settings().PutStyle(u"usecontextresources=1");
  TestCommands missing(u"NOWHERE");
  missing.TrackPopup();
  EXPECT_FALSE(settings().UseContextResources());
  // The loop's last pass left a non-empty text, so an empty last entry shows that the host was
  // told of this popup too, with no items in it.
  EXPECT_EQ(host.popups.back(), "");
}

TEST_F(KsuiCommandMap, OffersEveryCommandToTheHostFirst) {
  ksui_test::RecordingContext host;
  host.claimed = {102};
  settings().SetAppContext(&host);
  TestCommands commands;
  EXPECT_TRUE(commands.Execute(102));
  EXPECT_TRUE(commands.ran.empty()) << "the host took it";
  EXPECT_TRUE(commands.Execute(101));
  EXPECT_EQ(commands.ran, (std::vector<LONG>{101})) << "the first registration holds";
  EXPECT_FALSE(commands.Execute(999));
  EXPECT_FALSE(commands.Execute(103)) << "a state without a handler";
  // Only VARIANT_TRUE counts as handled.
  host.answer = static_cast<VARIANT_BOOL>(1);
  EXPECT_TRUE(commands.Execute(102));
  EXPECT_EQ(commands.ran, (std::vector<LONG>{101, 102}));
  // Even 999, which is not registered, and 103, which has no handler, reach the host before
  // Execute answers false.
  EXPECT_EQ(host.offered, (std::vector<LONG>{102, 101, 999, 103, 102}));
}

TEST_F(KsuiCommandMap, StatesAreCopiesAndUnknownIdsHaveTheAllZeroState) {
  TestCommands commands;
  const ksui::CommandState renamed = commands.GetCommandState(103);
  {
    // The copy dies at the end of this block. The caption of the original must outlive it, so
    // neither state may free text that the other still uses.
    ksui::CommandState copy = renamed;
    EXPECT_EQ(ks::wstring(copy.Caption()), u"Renamed");
  }
  EXPECT_EQ(ks::wstring(renamed.Caption()), u"Renamed");
  const ksui::CommandState none = commands.GetCommandState(555);
  EXPECT_EQ(none.Flags(), 0u);
  EXPECT_EQ(none.Caption(), nullptr);
  // Enabled means that no disabling flag is set, so an unknown id counts as enabled.
  EXPECT_TRUE(none.Enabled());
  EXPECT_FALSE(commands.GetCommandState(101).Checked()) << "the first state handler holds";

  ksui::TreeCommandMap tree;
  int runs = 0;
  // Flags 3 combine 0x1 and 0x2, so the command reads as disabled, yet Execute below still runs
  // it: the state does not guard the handler.
  tree.Register(7, [&] { ++runs; }, [] { return ksui::CommandState(3, 0, nullptr); });
  ksui_test::RecordingContext host;
  host.claimed = {7};
  settings().SetAppContext(&host);
  EXPECT_TRUE(tree.Execute(7)) << "a tree's own map asks no host";
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(host.offered.empty());
  EXPECT_FALSE(tree.GetState(7).Enabled());
  EXPECT_FALSE(tree.Execute(8));
}

TEST_F(KsuiCommandMap, ACommandWindowGoneWithItsOwnerIsMadeAgainOnALiveQueuedWindow) {
  ksui::SetUiResourceModule(ksui_test::TestTexts(u"KsuiTestMenus.dll"), 1033);
  HWND owner = ksui_test::NewTestWindow(u"owner");
  // The existing command window has to go first, so that Initialize makes a new one that belongs
  // to the owner.
  DestroyWindow(ksui::KsuiCommandWindow::Instance().Window());
  // Make, not GetInstance: that would make the window again on the queue first.
  ASSERT_EQ(ksui::KsuiSettings::Make().Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(owner))), S_OK);
  // Windows destroys owned windows together with their owner, so this takes the command window
  // away too.
  DestroyWindow(owner);
  ks::ui::ModalScript script;
  script.ChooseMenuItem(103);
  TestCommands commands;
  // The command window went with its owner; the retry makes it again on
  // the oldest live host window, so the popup still shows.
  EXPECT_EQ(commands.TrackPopup(), 103);
  EXPECT_TRUE(ksui::KsuiCommandWindow::Instance().Exists());
  EXPECT_EQ(settings().GetMainWindow(), ksui_test::ProcessHostWindow());
  // Each retry takes the oldest queued window; the dead owner, once it is
  // the oldest, is dropped and the next one used.
  for (size_t i = 0, n = ksui::KsuiSettings::Make().HostWindows().size(); i < n; ++i) {
    DestroyWindow(ksui::KsuiCommandWindow::Instance().Window());
    ksui::KsuiSettings::GetInstance();
  }
  EXPECT_TRUE(ksui::KsuiCommandWindow::Instance().Exists());
  EXPECT_EQ(ksui::KsuiSettings::Make().GetMainWindow(), ksui_test::ProcessHostWindow());
  for (HWND queued : settings().HostWindows()) EXPECT_NE(queued, owner);
}

}  // namespace
