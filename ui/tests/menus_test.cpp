// The background and ruler menus on the real 3D control: the shell's
// errors, every state and command, the popup as the host sees it, a choice
// answered by the modal script and routed to the host first.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "ui/src/menus/background_menu.h"
#include "ui/src/menus/ruler_menu.h"
#include "ui/tests/ui_fixture.h"

namespace {

// Runs both menus against a live control, so expectations are read back from the control or from a
// recording host and not from the menu alone. SetUp starts the host and borrows its control
// pointer, which host_ keeps alive for the test. A test creates a menu object, binds it with
// SetViewer, then executes commands by id or tracks the popup while a modal script supplies the
// choice. The map from Commands() is fetched once and asked again after each change, so its states
// have to follow the control and cannot be a snapshot.
class KsuiMenus : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    control = host_.control.Get();
  }
  LONGLONG Window() const { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host_.Window())); }
  void SetMouse(const WCHAR* mode) {
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(control->SetMouseAction(ks::Bstr(mode).Get(), &done), S_OK);
  }
  int Mouse() {
    // Starts at -1 because 0 is a real mode (ROTATE); a call that writes nothing then matches no
    // expected code.
    INT action = -1;
    control->GetMouseAction(&action);
    return action;
  }
  IOrbis* control = nullptr;

 private:
  ksui_test::ControlHost host_;
};

// The order of the checks matters: the unbound answers come first, then a failed binding, then a
// good one. After SetViewer succeeds, E_FAIL for "unbound" can no longer hide the argument errors
// tested below it.
template <class Menu>
void ExpectTheShellsErrors(IOrbis* control, LONGLONG window) {
  auto menu = ks::MakeComObject<Menu>();
  // Starts as true so that the false read after the failed command proves the output is written
  // even on E_FAIL.
  VARIANT_BOOL result = VARIANT_TRUE;
  EXPECT_EQ(menu->TrackPopupMenu(window), E_FAIL) << "unbound";
  EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(359), &result), E_FAIL);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(menu->SetViewer(nullptr), E_INVALIDARG);
  ksui_test::RecordingContext notAControl;
  EXPECT_EQ(menu->SetViewer(&notAControl), E_NOINTERFACE);
  EXPECT_EQ(menu->TrackPopupMenu(window), E_FAIL) << "a failed binding leaves it unbound";
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  EXPECT_EQ(menu->TrackPopupMenu(0), E_INVALIDARG);
  EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(0), &result), E_INVALIDARG);
  EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(359), nullptr), E_INVALIDARG);
  // An id no command answers to is not an error: the call succeeds and only the result says that
  // nothing ran. Id 0 is refused outright.
  EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(12345), &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  ks::ComPtr<ISupportErrorInfo> errors;
  ASSERT_EQ(menu->QueryInterface(ks::IidOf<ISupportErrorInfo>(), errors.PutVoid()), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ks::IidOf<typename Menu::DefaultInterface>()), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ks::IidOf<IDispatch>()), S_FALSE);
}

TEST_F(KsuiMenus, TheShellAnswersItsErrors) {
  ExpectTheShellsErrors<ksui::KsuiBackgroundMenu>(control, Window());
  ExpectTheShellsErrors<ksui::KsuiOxRulerMenu>(control, Window());
}

TEST_F(KsuiMenus, BackgroundMouseModesAreCheckedAndRotateNeedsViewZero) {
  auto menu = ks::MakeComObject<ksui::KsuiBackgroundMenu>();
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  ksui::CommandMap& commands = *menu->Commands();
  LONG view = -1;
  // Passing the view index on to the checks keeps the test valid whichever view the control starts
  // in.
  control->ViewportGetView(-1, &view);
  struct Case {
    const WCHAR* mode;
    int code;
    LONG checked;
  } const cases[] = {{u"PAN", 2, 359}, {u"ZOOM", 1, 360}, {u"ROTATE", 0, 358}};
  for (const Case& c : cases) {
    SetMouse(c.mode);
    ASSERT_EQ(Mouse(), c.code);
    for (LONG id : {358L, 359L, 360L}) {
      // Rotate counts as checked only in view 0. In view 1 with ROTATE set, 358 must be unchecked
      // although the mouse code is 0; 359 and 360 do not depend on the view.
      const bool rotateShown = id != 358 || view == 0;
      EXPECT_EQ(commands.GetCommandState(id).Checked(), id == c.checked && rotateShown)
          << ks::ToUtf8(c.mode) << " " << id;
    }
    EXPECT_EQ(commands.GetCommandState(358).Enabled(), view == 0);
  }
  // Choosing a mode sets it.
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(menu->ExecuteCommand(static_cast<CMDID>(360), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Mouse(), 1);
  // Zero flags is the plain state, neither checked nor disabled; the popup test below sees 32836
  // listed as just "enabled".
  for (LONG id : {32783L, 151L, 32784L, 32782L, 32835L, 32837L, 32836L})
    EXPECT_EQ(commands.GetCommandState(id).Flags(), 0u) << id;
}

TEST_F(KsuiMenus, TheCrossSectionSwitchAndItsMouseMode) {
  auto menu = ks::MakeComObject<ksui::KsuiBackgroundMenu>();
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  ksui::CommandMap& commands = *menu->Commands();
  VARIANT_BOOL first = VARIANT_FALSE;
  control->SceneGetXSectionEnabled(&first);
  // The rest of the test counts toggles from the off state, so it stops here if the section is
  // already on.
  ASSERT_EQ(first, VARIANT_FALSE);
  EXPECT_FALSE(commands.GetCommandState(32774).Enabled()) << "no section, no section mode";
  EXPECT_FALSE(commands.GetCommandState(32775).Checked());
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(menu->ExecuteCommand(static_cast<CMDID>(32775), &done), S_OK);
  VARIANT_BOOL now = VARIANT_FALSE;
  control->SceneGetXSectionEnabled(&now);
  EXPECT_EQ(now, VARIANT_TRUE);
  EXPECT_TRUE(commands.GetCommandState(32775).Checked());
  // Can only follow the switch above: 32774 is disabled until 32775 has turned the section on.
  ASSERT_EQ(menu->ExecuteCommand(static_cast<CMDID>(32774), &done), S_OK);
  EXPECT_EQ(Mouse(), 9);
  EXPECT_TRUE(commands.GetCommandState(32774).Enabled());
  EXPECT_TRUE(commands.GetCommandState(32774).Checked());
  ASSERT_EQ(menu->ExecuteCommand(static_cast<CMDID>(32775), &done), S_OK);
  control->SceneGetXSectionEnabled(&now);
  EXPECT_EQ(now, VARIANT_FALSE) << "twice gives the first state back";
}

TEST_F(KsuiMenus, TheBackgroundPopupShowsItsStatesAndRunsTheChoice) {
  // Zoom is set first so that the popup has 360 to show as checked and the later choice of Pan is
  // a visible change, from code 1 to 2.
  SetMouse(u"ZOOM");
  auto menu = ks::MakeComObject<ksui::KsuiBackgroundMenu>();
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // The answers are used in order, one for each popup: 359 for the first, and 0, which dismisses
  // the second.
  script.ChooseMenuItem(359).ChooseMenuItem(0);
  ASSERT_EQ(menu->TrackPopupMenu(Window()), S_OK);
  ASSERT_EQ(host.popups.size(), 1u);
  const std::string& popup = host.popups[0];
  // The tabs on both sides make the match exact: "enabled" alone cannot pass for
  // "enabled,checked".
  EXPECT_NE(popup.find("360\tenabled,checked\t"), std::string::npos) << popup;
  EXPECT_NE(popup.find("32774\tdisabled\t"), std::string::npos) << popup;
  EXPECT_NE(popup.find("popup\tenabled,group\t"), std::string::npos) << popup;
  EXPECT_NE(popup.find("  32836\tenabled\t"), std::string::npos) << popup;
  EXPECT_EQ(Mouse(), 2) << "Pan was chosen";
  EXPECT_EQ(host.offered, (std::vector<LONG>{359}));
  // Dismissed: nothing runs.
  ASSERT_EQ(menu->TrackPopupMenu(Window()), S_OK);
  EXPECT_EQ(host.offered.size(), 1u);
  // A command the host takes is not run here.
  host.claimed = {360};
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(menu->ExecuteCommand(static_cast<CMDID>(360), &done), S_OK);
  // The caller is told the command was handled although the mouse stays at 2; had it run here,
  // Zoom would have made it 1.
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Mouse(), 2);
}

TEST_F(KsuiMenus, RulerSwitchesTurnBackOnTheSecondChoice) {
  auto menu = ks::MakeComObject<ksui::KsuiOxRulerMenu>();
  ASSERT_EQ(menu->SetViewer(control), S_OK);
  ksui::CommandMap& commands = *menu->Commands();
  struct Case {
    LONG id;
    // A pointer to the getter lets one loop read four different properties of the control.
    HRESULT (STDMETHODCALLTYPE IOrbis::*get)(VARIANT_BOOL*);
  } const cases[] = {{42942, &IOrbis::get_DisplayGrid},
                     {42941, &IOrbis::get_DisplayRuler},
                     {42943, &IOrbis::get_ViewportLock},
                     {42944, &IOrbis::get_CoordianteTracking}};
  for (const Case& c : cases) {
    VARIANT_BOOL first = VARIANT_FALSE, now = VARIANT_FALSE;
    (control->*c.get)(&first);
    EXPECT_EQ(commands.GetCommandState(c.id).Checked(), first == VARIANT_TRUE) << c.id;
    EXPECT_TRUE(commands.GetCommandState(c.id).Enabled());
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(menu->ExecuteCommand(static_cast<CMDID>(c.id), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    (control->*c.get)(&now);
    // The opposite is spelled out because VARIANT_TRUE is -1; a plain logical not of a false value
    // gives 1 and would not compare equal.
    EXPECT_EQ(now, first == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE) << c.id;
    EXPECT_EQ(commands.GetCommandState(c.id).Checked(), now == VARIANT_TRUE) << c.id;
    menu->ExecuteCommand(static_cast<CMDID>(c.id), &done);
    (control->*c.get)(&now);
    EXPECT_EQ(now, first) << c.id;
  }
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // The popup is dismissed, since only the text the host received matters here.
  script.ChooseMenuItem(0);
  ASSERT_EQ(menu->TrackPopupMenu(Window()), S_OK);
  ASSERT_EQ(host.popups.size(), 1u);
  for (const char* id : {"42941\t", "42942\t", "42943\t", "42944\t"})
    EXPECT_NE(host.popups[0].find(id), std::string::npos) << host.popups[0];
}

}  // namespace
