// The control's keyboard and menus through injected input: every Escape
// case, Stop, the credit line, the tools menu, and the host's menu
// commands with a scripted choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/menu.h"
#include "markups/imarkup_graph.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

using orbis_test::OrbisInputFixture;

class OrbisKeyboard : public OrbisInputFixture {};

TEST_F(OrbisKeyboard, EscapeEndsWhatIsPendingAndTellsTheHostWhat) {
  Orbis* control = StartInput();
  struct Case {
    int pending;
    bool zoomWindow;
    std::vector<ks::wstring> texts;
  };
  const Case cases[] = {
      {-1, false, {}},
      {0, false, {}},
      {520, false, {u"FOCUS_ON_PART_ABORTED"}},
      {530, false, {u"FOCUS_ON_POINT_ABORTED"}},
      {540, false, {u"LOOK_AT_COMMAND_ABORTED"}},
      {550, false, {u"LOOK_AT_COMMAND_ABORTED"}},
      {560, false, {u"LOOK_AT_COMMAND_ABORTED"}},
      {700, false, {}},  // the part tooltip's pick
      {999, false, {u"ESC_CURRENT_OPERATION"}},
      {520, true, {u"ZOOM_WINDOW_ABORTED"}},  // the zoom window goes first
  };
  // By the key, by the character and through Stop.
  const std::function<void()> escapes[] = {
      [&] { ks::ui::PostKey(window_, VK_ESCAPE); Pump(); },
      [&] { ks::ui::PostChars(window_, u"\x1b"); Pump(); },
      [&] { EXPECT_EQ(control->Stop(), S_OK); },
  };
  for (const auto& escape : escapes)
    for (const Case& c : cases) {
      control->SetPendingPickCommand(c.pending);
      control->SetZoomWindowMode(c.zoomWindow);
      TakeTexts();
      escape();
      EXPECT_EQ(TakeTexts(), c.texts) << c.pending << (c.zoomWindow ? " in a zoom window" : "");
      EXPECT_EQ(control->PendingPickCommand(), 0) << "none pending";
      EXPECT_FALSE(control->ZoomWindowMode());
    }
}

// A note being placed has the input through the markup graph; Escape ends
// its editing, by the key through the abort and by the character the graph
// is handed: the graph lets the input go and the host hears "MARKUP_ABORTED".
TEST_F(OrbisKeyboard, EscapeEndsTheMarkupGraphsEditingWhenItHasTheInput) {
  Orbis* control = StartInput();
  ASSERT_TRUE(control->CreateMarkupGraph());
  IMarkupGraph* graph = control->MarkupGraph();
  const std::function<void()> escapes[] = {
      [&] { ks::ui::PostKey(window_, VK_ESCAPE); },
      [&] { ks::ui::PostChars(window_, u"\x1b"); },
  };
  for (const auto& escape : escapes) {
    ks::ComPtr<IUnknown> note;
    ASSERT_EQ(graph->CreateMarkup(ks::Bstr(u"note"), note.Put()), S_OK);
    ASSERT_TRUE(note);
    VARIANT_BOOL placing = VARIANT_FALSE;
    ASSERT_EQ(graph->InsertMarkup(note.Get(), &placing), S_OK);
    VARIANT_BOOL editing = VARIANT_FALSE;
    graph->IsInEditing(&editing);
    ASSERT_TRUE(placing && editing) << "an empty note waits to be placed";
    TakeTexts();
    escape();
    Pump();
    const std::vector<ks::wstring> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"MARKUP_ABORTED"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"ESC_CURRENT_OPERATION"), texts.end());
    graph->IsInEditing(&editing);
    EXPECT_FALSE(editing);
    // The input is the control's again: a pending command is aborted as usual.
    control->SetPendingPickCommand(999);
    control->Stop();
    EXPECT_EQ(TakeTexts(), std::vector<ks::wstring>{u"ESC_CURRENT_OPERATION"});
  }
}

TEST_F(OrbisKeyboard, TheCreditLineGoesAfterHalfASecondWithoutHoldingTheThread) {
  UseTestClock();
  Orbis* control = StartInput();
  ks::ui::PostKeyDown(window_, VK_CONTROL);
  ks::ui::PostKeyDown(window_, VK_MENU);
  ks::ui::PostKey(window_, VK_F9);
  ks::ui::PostKeyUp(window_, VK_MENU);
  ks::ui::PostKeyUp(window_, VK_CONTROL);
  Pump();  // returns at once: no wait on the window thread
  ASSERT_TRUE(control->Overlay().InformationShown());
  EXPECT_NE(control->Overlay().InformationText().GetTextView().find(u"Kestrane"), ks::wstring_view::npos);
  Advance(499);
  EXPECT_TRUE(control->Overlay().InformationShown());
  Advance(1);
  EXPECT_FALSE(control->Overlay().InformationShown()) << "the message before it (none) is back";
  // F9 alone is no credit line.
  ks::ui::PostKey(window_, VK_F9);
  Pump();
  EXPECT_FALSE(control->Overlay().InformationShown());
}

TEST_F(OrbisKeyboard, HostCommandsJoinTheStandardMenuAndAChoiceRaisesUserDefinedCmd) {
  UseTestClock();
  Orbis* control = StartInput();
  LONG first = 0, second = 0, changed = 0;
  ASSERT_EQ(control->AddMenuCommand(ks::Bstr(u"Measure"), 0, &first), S_OK);
  ASSERT_EQ(control->AddMenuCommand(ks::Bstr(u"Report"), 1, &second), S_OK);
  EXPECT_EQ(first, 10000);
  EXPECT_EQ(second, 10001);
  HMENU standard = control->Menus().full;
  EXPECT_EQ(GetMenuState(standard, 10001, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(control->MenuCommandChange(10000, 1, &changed), S_OK);
  EXPECT_EQ(changed, 10000);
  EXPECT_EQ(GetMenuState(standard, 10000, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(control->MenuCommandChange(4242, 1, &changed), S_OK);
  EXPECT_EQ(changed, -1) << "no such item";

  // A right click opens the standard menu; the choice runs from the timer.
  ks::ui::ModalScript script;
  script.ChooseMenuItem(10001);
  Mouse(WM_RBUTTONDOWN, 50, 60, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 50, 60);
  ASSERT_EQ(script.MenuPositions().size(), 1u);
  EXPECT_EQ(events.Count(kOrbisEventUserDefinedCmd), 0) << "never inside the menu loop";
  Advance(10);
  ASSERT_EQ(events.Count(kOrbisEventUserDefinedCmd), 1);
  for (const auto& e : events.events) {
    if (e.id == kOrbisEventUserDefinedCmd) {
      EXPECT_EQ(e.args.at(0).lVal, 10001);
    }
  }
  EXPECT_FALSE(control->Input().interaction);

  // The short menu is the second one, which holds no host command.
  ASSERT_EQ(control->UseShortMenu(VARIANT_TRUE), S_OK);
  script.ChooseMenuItem(10000);
  Mouse(WM_RBUTTONDOWN, 50, 60, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 50, 60);
  Advance(10);
  EXPECT_EQ(events.Count(kOrbisEventUserDefinedCmd), 1);
  ASSERT_EQ(control->MenuEnable(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(control->Style().standardMenu);
}

TEST_F(OrbisKeyboard, MenuMembersOfAControlNotYetInitialisedChangeNothing) {
  ks::ComPtr<Orbis> control = ks::MakeComObject<Orbis>();
  LONG id = 0;
  EXPECT_EQ(control->AddMenuCommand(ks::Bstr(u"Early"), 0, &id), S_OK);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(control->MenuCommandChange(10000, 0, &id), S_OK);
  EXPECT_EQ(id, -1);
}

}  // namespace
