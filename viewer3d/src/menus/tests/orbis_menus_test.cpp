// The control's context menus: what they hold, how they follow the
// control, how a choice is parked and run from the menu-command timer, and
// what each command does to the real control.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"
#include "renderer/iks_graphics.h"
#include "testing/environment_guard.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/tests/menu_outline.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace orbis_test {
namespace {

// MenuOutline's text is compared with this one character by character, so item order, the
// two-space indent of popup items, separators and the checked and greyed marks all count. The raw
// string opens with the title on its first line, because a line break after the bracket would
// become part of the expected text.
constexpr char kFullMenu[] = R"menu(0 "Kestrane" default
-
110 "Rotate" checked
130 "Pan"
120 "Zoom"
> "More"
  500 "View All"
  510 "Zoom Window"
  520 "Focus On Part"
  530 "Focus On Point"
-
> "File"
  600 "Open"
  610 "Save As ..."
  620 "Print"
135 "X-Section Handler" greyed
140 "Rapidel(TM)" checked
-
> "Views"
  180 "Perspective" checked
  190 "Isometric"
  -
  195 "2D Standard"
  200 "Front"
  201 "Back"
  202 "Top"
  203 "Bottom"
  204 "Right"
  205 "Left"
  -
  210 "Cross Section"
  -
> "Viewports"
  300 "Single Viewport" checked
  310 "2 Horizontal"
  320 "2 Vertical"
  330 "4 Equal"
  340 "3+1 Perspective"
-
> "Help"
  175 "Contents"
  170 "About Kestrane"
)menu";

// Open stands here at the top level under its own id 138, where the full menu has 600 inside the
// File popup. Save As keeps 610 in both menus but with a different text, so a choice of 610 cannot
// tell the two menus apart while a choice of 138 can.
constexpr char kShortMenu[] = R"menu(0 "Kestrane" default
-
110 "Rotate" checked
130 "Pan"
120 "Zoom"
-
138 "Open"
610 "Save As..."
140 "Rapidel(TM)" checked
> "Help"
  175 "Contents"
  170 "About Kestrane"
)menu";

// Choose() only gets a command parked; a test then calls Advance() to let the menu-command timer
// run it, or skips both and calls RunMenuCommand() directly. That split lets a test look at the
// state between choice and execution.
class OrbisMenu : public OrbisInputFixture {
 protected:
  OrbisMenu() {
    // Set in the constructor so that it is in place before a test body calls StartInput(). The
    // outlines expect item 140 checked, and the kMenuFastDisplay case expects to find IsRapidel()
    // on before it switches it off.
    prepare = [](Orbis& control) { control.Rapidel(VARIANT_TRUE); };
  }
  // A right click at (x, y) answered with `command`; what it left parked.
  int Choose(Orbis* control, int command, int x = 120, int y = 100) {
    // The script has to exist before the clicks, because the menu is modal and needs its answer
    // ready when it opens. Being local, it also ends with this call, so one choice does not answer
    // the next menu.
    ks::ui::ModalScript script;
    script.ChooseMenuItem(command);
    Mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, x, y);
    // Summed over the calls of one test, because each script knows just the menus of its own
    // click.
    menusShown_ += static_cast<int>(script.MenuPositions().size());
    // The parked id is read with the test clock standing still, so the command has not run yet. A
    // choice of 0 cancels the menu, and the tests expect 0 back.
    return control->Menus().pending;
  }
  // The active camera free and unlocked again.
  static void ViewportIsFree(Orbis* control) {
    // Fetched anew on each call, since layout commands change the viewports between cases.
    OX_Viewport& active = *control->ActiveViewport();
    PlaceCamera(*active.GetCamera());
    active.SetLocked(false);
  }
  static LONG ViewKind(Orbis* control) { return control->ActiveViewport()->GetCamera()->GetViewType(); }
  // GetMenuState packs an item's flags into one word, so a single bit is masked out. An item can
  // be both checked and greyed, and the two helpers answer independently.
  static bool Checked(HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  static bool Greyed(HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  int menusShown_ = 0;
};

TEST_F(OrbisMenu, TheMenusHoldTheirItemsInOrder) {
  Orbis* control = StartInput();
  const orbis3d::OrbisMenus& m = control->Menus();
  EXPECT_EQ(MenuOutline(m.full), kFullMenu);
  EXPECT_EQ(MenuOutline(m.shortMenu), kShortMenu);
  EXPECT_EQ(MenuOutline(m.grid), "250 \"3D Grid\"\n255 \"2D Grid\"\n");
  // The advanced menu exists from the start but holds nothing yet.
  EXPECT_EQ(GetMenuItemCount(m.advanced), 0);
  // The Help popup is one menu in both.
  EXPECT_EQ(GetSubMenu(m.full, GetMenuItemCount(m.full) - 1),
            GetSubMenu(m.shortMenu, GetMenuItemCount(m.shortMenu) - 1));
}

TEST_F(OrbisMenu, TheShowSwitchesLeaveTheirItemsOut) {
  // Without an installed tool the Tools popup goes even when tools are shown.
  RegistryWithoutTools noTools;
  // The switches reach the control as its start text, so the menus are built without the items
  // instead of losing them later.
  Orbis* control = StartInput(u"showopen:off;showsave:off;showtools:on");
  const orbis3d::OrbisMenus& m = control->Menus();
  // With Open and Save As left out, Print alone remains of the three File items; comparing the
  // whole outline also proves that no stray separator stays behind.
  EXPECT_EQ(MenuOutline(m.file), "620 \"Print\"\n");
  const std::string shortMenu = MenuOutline(m.shortMenu);
  // The trailing space makes the search match an id followed by its text, not digits that merely
  // begin with 138.
  EXPECT_EQ(shortMenu.find("138 "), std::string::npos);
  EXPECT_EQ(shortMenu.find("610 "), std::string::npos);
  EXPECT_EQ(MenuOutline(m.full).find("\"Tools\""), std::string::npos);
  EXPECT_EQ(m.tools, nullptr);
}

TEST_F(OrbisMenu, BothSaveAsAndBothOpenItemsDoTheSame) {
  ks::testing::ScratchFolder docs;
  // Declared after the folder, so it is destroyed first and the variable does not outlive the
  // folder it names.
  ks::testing::EnvironmentGuard documents{"XDG_DOCUMENTS_DIR", docs.path().c_str()};
  UseTestClock();
  // The Open half of the test reads its result from the error events, so they are switched on
  // here.
  Orbis* control = StartInput(u"errorevent:on");
  for (bool shortMenu : {false, true}) {
    SCOPED_TRACE(shortMenu ? "short" : "full");
    control->UseShortMenu(shortMenu ? VARIANT_TRUE : VARIANT_FALSE);
    // Save As: the save dialog, cancelled here.
    std::u16string title;
    ks::ui::ModalScript dialog;
    // The caption is read while the dialog is up, since its window is gone once Advance() returns.
    // The lambda writes to title by reference, which is why title is declared before the script.
    dialog.Inspect([&](HWND d) {
      WCHAR text[64] = {};
      GetWindowTextW(d, text, 64);
      title = text;
    });
    // Choose() answers the menu with a script of its own and parks the command; the dialog opens
    // later, inside Advance(), and is met by the outer script.
    ASSERT_EQ(Choose(control, orbis3d::kMenuSaveAs), orbis3d::kMenuSaveAs);
    Advance(10);
    EXPECT_EQ(title, u"Kestrane Save As ...");
    // Open: the desktop hand-over, which needs a document.
    events.events.clear();
    const int open = shortMenu ? orbis3d::kMenuOpenShort : orbis3d::kMenuOpen;
    ASSERT_EQ(Choose(control, open), open);
    Advance(10);
    // One error and no other is expected. The cast is needed because 0xC004028A does not fit a
    // signed 32-bit LONG as a positive number; as a LONG it is negative.
    EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{static_cast<LONG>(0xC004028A)});
  }
}

TEST_F(OrbisMenu, TheMarksFollowTheLeftButtonAndTheView) {
  UseTestClock();
  Orbis* control = StartInput();
  const orbis3d::OrbisMenus& m = control->Menus();
  Choose(control, orbis3d::kMenuZoom);
  // Drops the texts gathered so far, so that the next call returns just what the timer's run
  // announces.
  TakeTexts();
  Advance(10);
  EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"ZOOM_MODE"});
  Choose(control, 0);  // shown again: both menus were brought up to date
  for (HMENU menu : {m.full, m.shortMenu}) {
    EXPECT_TRUE(Checked(menu, orbis3d::kMenuZoom));
    EXPECT_FALSE(Checked(menu, orbis3d::kMenuRotate));
  }
  // The 2D standard view: pan, Rotate greyed; "Perspective" brings the
  // Rotate mark back without touching the left button's action.
  LONG ignored = 0;
  VARIANT_BOOL set = VARIANT_FALSE;
  // Rotate is set first so that the pan action found after the 2D view can only come from the
  // change of view.
  control->SetMouseAction(ks::Bstr(u"ROTATE"), &set);
  control->ViewportSetView(-1, GL_Camera::kStandard2D, &ignored);
  control->SyncContextMenus(control->ActiveViewport());
  INT action = -1;
  control->GetMouseAction(&action);
  // Action numbers as the command cases below show them: 0 is rotate, 1 zoom and 2 pan.
  EXPECT_EQ(action, 2);
  EXPECT_TRUE(Checked(m.full, orbis3d::kMenuPan));
  EXPECT_TRUE(Greyed(m.full, orbis3d::kMenuRotate));
  EXPECT_TRUE(Checked(m.views, orbis3d::kMenuStandard2D));
  // Run directly, without menu or timer. No SyncContextMenus() follows, so the marks checked next
  // were set by the command itself.
  control->RunMenuCommand(orbis3d::kMenuPerspective);
  EXPECT_TRUE(Checked(m.full, orbis3d::kMenuRotate));
  EXPECT_FALSE(Checked(m.full, orbis3d::kMenuPan));
  EXPECT_TRUE(Checked(m.views, orbis3d::kMenuPerspective));
  EXPECT_FALSE(Checked(m.views, orbis3d::kMenuStandard2D));
  // A standard view is checked by its kind; a free camera unchecks it.
  control->ViewportSetView(-1, 3, &ignored);
  control->SyncContextMenus(control->ActiveViewport());
  // A view's item lies one below its kind, counted from kMenuFront: kind 3 checks kMenuFront + 2,
  // just as kMenuFront + 4 gives kind 5 in the command cases.
  EXPECT_TRUE(Checked(m.views, orbis3d::kMenuFront + 2));
  // The layout is kept as the id of its menu item, so the same constant serves as state and as
  // command.
  EXPECT_EQ(control->ViewportLayout(), orbis3d::kMenuSingleViewport);
  EXPECT_TRUE(Checked(m.viewports, orbis3d::kMenuSingleViewport));
}

TEST_F(OrbisMenu, NoContextMenuOnTheRulerBand) {
  Orbis* control = StartInput();
  OX_Viewport& active = *control->ActiveViewport();
  active.Record().SetRulerVisible(true);
  // Switching the ruler on does not guarantee that it shows, as a narrow viewport keeps it hidden.
  // Without this check the first expectation could fail for a reason that has nothing to do with
  // the menu.
  ASSERT_TRUE(active.Record().IsRulerShown());
  ks::ui::ModalScript script;
  RECT window{};
  GetWindowRect(window_, &window);
  // Three pixels in from the viewport's left edge lies on the left band; x = 200 at the same
  // height lies beyond it.
  const int onBand = active.GetX() + 3, height = control->ClientSize().cy;
  control->ShowContextMenu(window, onBand, height / 2);
  EXPECT_TRUE(script.MenuPositions().empty());
  control->ShowContextMenu(window, 200, height / 2);
  // The script gathers positions over both calls, so 1 means that the second call alone opened a
  // menu.
  EXPECT_EQ(script.MenuPositions().size(), 1u);
}

TEST_F(OrbisMenu, AChoiceRunsFromTheTimerAndALaterOneReplacesIt) {
  UseTestClock();
  Orbis* control = StartInput();
  LONG id = 0;
  for (int i = 0; i < 3; ++i) control->AddMenuCommand(ks::Bstr(u"Mine"), 0, &id);
  // Ids are handed out in sequence from 10000, so the third command gets 10002; id holds just the
  // last one.
  EXPECT_EQ(id, 10002);
  ASSERT_EQ(Choose(control, 10001), 10001);
  // The clock has not moved since the first choice, so 10001 is still parked here and gets
  // overwritten, not queued.
  ASSERT_EQ(Choose(control, 10002), 10002);
  EXPECT_EQ(events.Count(kOrbisEventUserDefinedCmd), 0) << "never inside the menu loop";
  Advance(10);
  ASSERT_EQ(events.Count(kOrbisEventUserDefinedCmd), 1);
  // Other events may be recorded as well, so the command's event is looked up by its id before its
  // argument is read.
  for (const auto& e : events.events)
    if (e.id == kOrbisEventUserDefinedCmd) {
      EXPECT_EQ(e.args.at(0).lVal, 10002);
    }
  EXPECT_FALSE(control->Menus().commandPending);
  // A cancelled menu parks nothing.
  EXPECT_EQ(Choose(control, 0), 0);
  EXPECT_FALSE(control->Menus().commandPending);
}

TEST_F(OrbisMenu, MenuEnableFalseShowsTheShortMenu) {
  UseTestClock();
  Orbis* control = StartInput();
  ASSERT_EQ(control->MenuEnable(VARIANT_FALSE), S_OK);
  // 138 is the short menu's own Open: only that menu can answer it.
  EXPECT_EQ(Choose(control, orbis3d::kMenuOpenShort), orbis3d::kMenuOpenShort);
  // Confirms that the id came from a menu that was really put up.
  EXPECT_EQ(menusShown_, 1);
  control->MenuEnable(VARIANT_TRUE);
  // The full menu has no item 138, so the scripted choice finds nothing to pick and nothing is
  // parked.
  EXPECT_EQ(Choose(control, orbis3d::kMenuOpenShort), 0);
}

TEST_F(OrbisMenu, AChoiceMadeWhileALoadRunsIsDropped) {
  UseTestClock();
  ASSERT_TRUE(ks::testing::WriteBoxQvm(scratch_.File("box.qvm")));
  Orbis* control = StartInput();
  LONG id = 0;
  control->AddMenuCommand(ks::Bstr(u"Mine"), 0, &id);
  // Parked before the load starts, so the timer comes due while the load is running.
  ASSERT_EQ(Choose(control, id), id);
  ASSERT_TRUE(control->StartLoad(ks::ToUtf16(scratch_.File("box.qvm")).c_str()));
  Advance(10);
  EXPECT_FALSE(control->Menus().commandPending);
  // Advance() moves the test clock for the control's timers, while the sleep gives the load real
  // time. The loop gives up after 500 rounds, at least 2.5 seconds of sleeping.
  for (int i = 0; i < 500 && !control->IsSceneReady(); ++i) {
    Advance(150);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(control->IsSceneReady());
  // One more stretch of time after the scene is ready, so that a command merely postponed by the
  // load would show up in the count.
  Advance(150);
  EXPECT_EQ(events.Count(kOrbisEventUserDefinedCmd), 0);
}

// Each command against the real control: the member, preference or
// event it stands for.
TEST_F(OrbisMenu, EachCommandReachesWhatItStandsFor) {
  ks::testing::ScratchFolder browserDir;
  std::ofstream(browserDir.File("browser"))
      << "#!/bin/sh\nprintf '%s' \"$1\" > '" << browserDir.File("launched") << "'\n";
  ::chmod(browserDir.File("browser").c_str(), 0755);
  // Points the browser lookup at the small shell script written above, which stores its first
  // argument in "launched". The script needs its execute bits to be started as a program.
  ks::testing::EnvironmentGuard browser{"BROWSER", browserDir.File("browser").c_str()};
  UseTestClock();
  Orbis* control = StartInput();
  IKSGraphics& renderer = *control->Renderer();
  const auto preference = [&](RendererPreference p) {
    VARIANT_BOOL on = VARIANT_FALSE;
    renderer.GetRendererPreference(p, &on);
    return on == VARIANT_TRUE;
  };
  const auto action = [&] {
    // Starts at -1, which is no action's number, so a call that writes nothing cannot pass for
    // rotate, which is 0.
    INT a = -1;
    control->GetMouseAction(&a);
    return a;
  };
  // The before function checks the state a case starts from or, for the second lock case, creates
  // it; after checks the outcome.
  struct Case {
    int command;
    std::function<bool()> before, after;
    const char16_t* announced;  // the MouseAction it fires, or null
  };
  const orbis3d::OrbisMenus& m = control->Menus();
  VARIANT_BOOL fast = VARIANT_FALSE;
  // The order matters, because cases build on each other: pan leaves action 2, which zoom expects,
  // zoom leaves 1, which rotate expects, and the second grid case needs the mark set by the first.
  // Command 10000 fires its event although this test added no command, and 4242 need only return.
  const Case cases[] = {
      {orbis3d::kMenuPan, [&] { return action() == 0; }, [&] { return action() == 2; }, u"PAN_MODE"},
      {orbis3d::kMenuZoom, [&] { return action() == 2; }, [&] { return action() == 1; }, u"ZOOM_MODE"},
      {orbis3d::kMenuRotate, [&] { return action() == 1; }, [&] { return action() == 0; }, u"ROTATE_MODE"},
      {orbis3d::kMenuFastDisplay, [&] { return control->IsRapidel(&fast), fast == VARIANT_TRUE; },
       [&] { return control->IsRapidel(&fast), fast == VARIANT_FALSE; }, nullptr},
      {orbis3d::kMenuIsometric, [] { return true; },
       [&] { return control->ActiveViewport()->GetCamera()->IsParallel(); }, u"ISOMETRIC_MODE"},
      {orbis3d::kMenuPerspective, [] { return true; },
       [&] { return !control->ActiveViewport()->GetCamera()->IsParallel(); }, u"PERSPECTIVE_MODE"},
      {orbis3d::kMenuFront + 4, [] { return true; }, [&] { return ViewKind(control) == 5; }, nullptr},
      {orbis3d::kMenuFirstStandardView + 3, [] { return true; }, [&] { return ViewKind(control) == 3; }, nullptr},
      {orbis3d::kMenuStandard2D, [] { return true; }, [&] { return ViewKind(control) == GL_Camera::kStandard2D; },
       u"2D_MODE"},
      // The check mark holds the grid's toggle.
      {orbis3d::kMenuGrid3D, [&] { return !Checked(m.grid, orbis3d::kMenuGrid3D); },
       [&] { return Checked(m.grid, orbis3d::kMenuGrid3D); }, nullptr},
      {orbis3d::kMenuGrid3D, [&] { return Checked(m.grid, orbis3d::kMenuGrid3D); },
       [&] { return !Checked(m.grid, orbis3d::kMenuGrid3D) && !preference(RendererPreference3DGrid); }, nullptr},
      {orbis3d::kMenuTwoVertical, [] { return true; }, [&] { return control->Viewports().size() == 2; }, nullptr},
      {orbis3d::kMenuFourViews, [] { return true; }, [&] { return control->Viewports().size() == 4; }, nullptr},
      {orbis3d::kMenuSingleViewport, [] { return true; }, [&] { return control->Viewports().size() == 1; },
       u"1VPORT_MODE"},
      {orbis3d::kMenuViewportLock, [&] { return !control->ActiveViewport()->IsLocked(); },
       [&] { return control->ActiveViewport()->IsLocked(); }, nullptr},
      {orbis3d::kMenuViewportLock, [&] { return control->ActiveViewport()->SetLocked(true), true; },
       [&] { return !control->ActiveViewport()->IsLocked(); }, nullptr},
      {orbis3d::kMenuZoomWindow, [&] { return !control->ZoomWindowMode(); }, [&] { return control->ZoomWindowMode(); },
       nullptr},
      {orbis3d::kMenuFocusOnPart, [] { return true; },
       [&] { return control->PendingPickCommand() == 520 && control->Input().pickingType == 2; }, nullptr},
      {orbis3d::kMenuFocusOnPoint, [] { return true; },
       [&] { return control->PendingPickCommand() == 530 && control->Input().pickingType == 1; }, nullptr},
      {10000, [] { return true; }, [&] { return events.Count(kOrbisEventUserDefinedCmd) == 1; }, nullptr},
      {4242, [] { return true; }, [] { return true; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Has to come before the case's own preparation, or it would undo the lock which the second
    // lock case sets.
    ViewportIsFree(control);
    ASSERT_TRUE(c.before());
    // Emptied after the preparation, so the texts read below belong to the command.
    TakeTexts();
    control->RunMenuCommand(c.command);
    Pump();
    EXPECT_TRUE(c.after());
    const std::vector<ks::wstring> texts = TakeTexts();
    // The text is searched for among those fired, so further texts do no harm; a null makes no
    // claim about texts at all.
    if (c.announced) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), ks::wstring(c.announced)), texts.end());
    }
  }

  // The About box unless the open mode is quiet; the print dialog.
  {
    ks::ui::ModalScript script;
    script.AnswerMessageBox(IDOK);
    control->RunMenuCommand(orbis3d::kMenuAbout);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane Reader - About");
    EXPECT_EQ(script.MessageBoxes()[0].type, 0x10040u);
    // rfind() with position 0 matches at the start of the text only, so the rest of the box's text
    // is left open.
    EXPECT_EQ(script.MessageBoxes()[0].text.rfind(u"Kestrane Reader 2008, Build 1347 \n", 0), 0u);
    control->SetOpenMode(2);
    control->RunMenuCommand(orbis3d::kMenuAbout);
    // Still the one box from before: with open mode 2 the second call added none.
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
    control->SetOpenMode(0);
  }
  // Help: the maker's help page through the browser program.
  events.events.clear();
  control->RunMenuCommand(orbis3d::kMenuHelpContents);
  EXPECT_TRUE(events.ErrorCodes().empty());
  std::string launched;
  // The browser program runs on its own, so its file is polled for up to 500 times 10 ms, about
  // five seconds.
  for (int i = 0; i < 500 && launched.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream(browserDir.File("launched")) >> launched;
  }
  EXPECT_EQ(launched, "https://www.kestrane.com/help/");
}

}  // namespace
}  // namespace orbis_test
