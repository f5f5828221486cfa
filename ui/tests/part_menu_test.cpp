// The part menu on the real 3D control with two box parts: the refresh's
// selection kinds and the states and captions they give, every command's
// effect read back from the nodes, the colour dialog's start and custom
// colours, the measurements' markups, the delete question, the popup as the
// host sees it, and the transparency and properties dialogs on the parts.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "markups/iks_markup.h"
#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/markup_access.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/trackbar.h"
#include "ui/src/dialogs/part_properties_dialog.h"
#include "ui/src/dialogs/part_transparency_dialog.h"
#include "ui/src/items/part_menu.h"
#include "ui/tests/two_boxes_fixture.h"
#include "ui/tests/ui_fixture.h"
#include "utility/vel_com_error.h"

namespace {

// Drives the part menu directly, with no COM shell around it. A test builds a menu from the
// control, a context and pairs of instance id and element; Refresh then finds the current node
// from which states and captions come, and Run executes a command and turns a raised error into
// its code. Effects are read back from nodes fetched anew, and context.modified tells whether the
// document counts as changed. Dialogs and questions are answered by a modal script that must exist
// before the command runs. The custom colours are shared by all menus, so tests that check them
// fill them first.
class KsuiPartMenu : public ksui_test::TwoBoxesTest {
 protected:
  // Runs a command as an owner does; the error it raised, S_OK for none.
  static HRESULT Run(ksui::PartMenu& menu, LONG id) {
    // Two outcomes are kept apart: a command the menu does not handle fails the expectation and
    // still returns S_OK, while a handled one that raises VelComError returns that error's code.
    // Other exceptions go on to the test framework.
    try {
      EXPECT_TRUE(menu.Execute(id)) << id;
    } catch (const VelComError& error) {
      return error.Error();
    }
    return S_OK;
  }
  // Walks the scene's markups from first to last and keeps their order; the measurement test takes
  // the last element as the newest.
  std::vector<ks::ComPtr<IKS_Markup>> Markups() {
    std::vector<ks::ComPtr<IKS_Markup>> found;
    ks::ComPtr<IUnknown> next;
    control->SceneGetFirstMarkup(next.Put());
    while (next) {
      ks::ComPtr<IKS_Markup> markup;
      next->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
      // An entry without the markup interface ends the walk, so what follows it is not collected.
      if (!markup) break;
      found.push_back(markup);
      // Emptied before the next call, so that a call which yields nothing leaves it null and ends
      // the loop.
      next.Reset();
      control->SceneGetNextMarkup(next.Put());
    }
    return found;
  }
};

TEST_F(KsuiPartMenu, SelectionKindsGiveTheStatesAndCaptions) {
  struct Case {
    const char* name;
    std::vector<ksui::PartMenu::Part> parts;
    ksui::PartMenu::Kind kind;
    bool onePart, deleteEnabled, propertiesEnabled;
    const char* showCaption;
    const char* othersCaption;
  } const cases[] = {
      {"root", {{u"0", 0}}, ksui::PartMenu::kRoot, true, false, false, "&Hide Model", "Show &All Parts"},
      {"instance", {{guids[0], 0}}, ksui::PartMenu::kInstance, true, true, true, "&Hide Left", "Show &Only Left"},
      {"two parts", {{guids[0], 0}, {guids[1], 0}}, ksui::PartMenu::kUnknown, false, true, true, "&Hide Parts",
       "Show &Only Selected Parts"},
      {"an element among two", {{guids[0], 0}, {guids[1], 7}}, ksui::PartMenu::kElement, false, false, true,
       "&Hide Parts", "Show &Only Selected Parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ksui::PartMenu menu(control, &context);
    for (size_t i = 0; i < c.parts.size(); ++i) menu.AddPart(c.parts[i].guid, c.parts[i].element, i == 0);
    menu.Refresh();
    // One element decides the kind for the whole selection: two whole parts give kUnknown, but
    // element 7 on the second pair gives kElement. Delete is then off as it is for the root, while
    // properties stay available; only the root loses those.
    EXPECT_EQ(menu.SelectionKind(), c.kind);
    EXPECT_EQ(menu.OnePart(), c.onePart);
    EXPECT_EQ(menu.GetCommandState(CMD_PART_DELETE).Enabled(), c.deleteEnabled);
    EXPECT_EQ(menu.GetCommandState(CMD_PART_PROPERTIES).Enabled(), c.propertiesEnabled);
    // Rename depends on the kind and is off only for the root, whereas the focus and measurement
    // commands below depend on the number of parts and so stay on for the root.
    EXPECT_EQ(menu.GetCommandState(CMD_PART_RENAME).Enabled(), c.kind != ksui::PartMenu::kRoot);
    for (LONG id : {CMD_PART_FOCUS, CMD_PART_CALCULATE_EXTENTS, CMD_PART_CALCULATE_SURFACE, CMD_PART_CALCULATE_VOLUME,
                    CMD_PART_CALCULATE_CENTEROFMASS})
      EXPECT_EQ(menu.GetCommandState(id).Enabled(), c.onePart) << id;
    const ksui::CommandState show = menu.GetCommandState(CMD_PART_SHOW);
    EXPECT_TRUE(show.IsDefault());
    // A single part puts its name in the caption, several give the general "Parts", and the root
    // reads "Model".
    EXPECT_EQ(ks::ToUtf8(show.Caption()), c.showCaption);
    EXPECT_EQ(ks::ToUtf8(menu.GetCommandState(CMD_PART_HIDEOTHERPARTS).Caption()), c.othersCaption);
  }
}

TEST_F(KsuiPartMenu, ShowHideAndHideOthers) {
  ksui::PartMenu menu(control, &context);
  // The menu has no part and no refresh yet, so the command has no node whose visibility it could
  // switch.
  EXPECT_EQ(Run(menu, CMD_PART_SHOW), E_POINTER) << "no refresh, no current node";
  menu.SetSinglePart(guids[0], 0);
  EXPECT_TRUE(menu.SinglePart());
  menu.Refresh();
  ASSERT_EQ(Run(menu, CMD_PART_SHOW), S_OK);
  EXPECT_TRUE(Hidden(guids[0]));
  EXPECT_FALSE(Hidden(guids[1]));
  // The caption changes with the node itself; no second Refresh is needed after the command.
  EXPECT_EQ(ks::ToUtf8(menu.GetCommandState(CMD_PART_SHOW).Caption()), "&Show Left");
  ASSERT_EQ(Run(menu, CMD_PART_SHOW), S_OK);
  EXPECT_FALSE(Hidden(guids[0]));

  ASSERT_EQ(Run(menu, CMD_PART_HIDEOTHERPARTS), S_OK);
  EXPECT_FALSE(Hidden(guids[0]));
  EXPECT_TRUE(Hidden(guids[1]));
  // Right is still hidden from the step above, which gives the root's command something to undo.
  ksui::PartMenu root(control, &context);
  root.SetSinglePart(u"0", 0);
  root.Refresh();
  ASSERT_EQ(Run(root, CMD_PART_HIDEOTHERPARTS), S_OK);
  EXPECT_FALSE(Hidden(guids[0]));
  EXPECT_FALSE(Hidden(guids[1])) << "hide-others on the root shows everything";
  EXPECT_FALSE(context.modified) << "showing and hiding change no document";
}

TEST_F(KsuiPartMenu, RenderModesAndDisplayEntitiesOnEveryListedPart) {
  ksui::PartMenu menu(control, &context);
  menu.AddPart(guids[0], 0, true);
  menu.AddPart(guids[1], 0, false);
  // This id names no node in the scene; it is listed last so the loops below show that the
  // commands pass over it without an error.
  menu.AddPart(u"{00000000-0000-0000-0000-000000000000}", 0, false);
  EXPECT_FALSE(menu.SinglePart());
  // The refresh reads the node's own mode: the box's file gives smooth shading (1).
  menu.Refresh();
  SHORT stored = -1;
  Node(guids[0])->get_ShadingMode(&stored);
  EXPECT_EQ(menu.RenderMode(), stored);
  // The two arrays run in parallel: item i stands for mode i. With smooth shading stored as 1,
  // only index 3, item 272, is checked. Items 32844 and 32772 share mode 14, so they would be
  // checked together.
  const LONG modeItems[] = {269, 270, 271, 272, 273, 274, 32843, 32844, 32772, 32777};
  const SHORT modes[] = {2, 3, 8, 1, 6, 4, 11, 14, 14, 12};
  for (size_t i = 0; i < std::size(modeItems); ++i)
    EXPECT_EQ(menu.GetCommandState(modeItems[i]).Checked(), modes[i] == stored) << modeItems[i];
  for (LONG id : modeItems) EXPECT_EQ(Run(menu, id), S_OK) << "a pair without a node is skipped: " << id;
  EXPECT_TRUE(context.modified);
  for (LONG entity : {0L, 1L, 2L, 3L}) {
    // The command ids do not follow the entity order, hence the table: entity 0 is 264, 1 is 263,
    // 2 is 261 and 3 is 262.
    const LONG id = std::array{264L, 263L, 261L, 262L}[entity];
    // Refreshed in each round, so the checked state is compared with the node as the previous
    // command left it.
    menu.Refresh();
    VARIANT_BOOL before = VARIANT_FALSE, after = VARIANT_FALSE;
    Node(guids[0])->GetDisplayEntityes(entity, &before);
    EXPECT_EQ(menu.GetCommandState(id).Checked(), before == VARIANT_TRUE) << id;
    ASSERT_EQ(Run(menu, id), S_OK);
    if (entity == 0) continue;  // vertices: the control answers shown whatever was set
    for (const ks::wstring& guid : guids) {
      Node(guid)->GetDisplayEntityes(entity, &after);
      // The earlier value is Left's, also when Right is compared, so the command has to leave both
      // boxes in the same new state.
      EXPECT_NE(after, before) << id;
    }
  }
}

TEST_F(KsuiPartMenu, CrossSectionFollowsTheCurrentNodesStatus) {
  ksui::PartMenu menu(control, &context);
  menu.AddPart(guids[0], 0, true);
  menu.AddPart(guids[1], 0, false);
  menu.Refresh();
  // Switched off after the refresh on purpose: the enabled state asks the scene at the time of the
  // call. Turning the section on at the end enables both commands with no refresh between.
  ASSERT_EQ(control->SceneEnableXSection(VARIANT_FALSE), S_OK);
  KS_XSectionStatus status = ksMaterialShown;
  Node(guids[0])->GetXSectionStatus(&status);
  // Every status other than ksMaterialShown counts as cut, which is what the check mark shows.
  const bool cut = status != ksMaterialShown;
  EXPECT_FALSE(menu.GetCommandState(CMD_PART_CROSSSECTION).Enabled()) << "the scene's section is off";
  EXPECT_EQ(menu.GetCommandState(CMD_PART_CROSSSECTION).Checked(), cut);
  EXPECT_FALSE(menu.GetCommandState(CMD_PART_COLOR_PROFILE).Enabled());
  ASSERT_EQ(Run(menu, CMD_PART_CROSSSECTION), S_OK);
  for (const ks::wstring& guid : guids) {
    VARIANT_BOOL sectioned = VARIANT_FALSE;
    Node(guid)->GetXSection(&sectioned);
    // Both parts get the opposite of the current node's state, not each its own opposite: if Left
    // was uncut, both must be sectioned afterwards.
    EXPECT_EQ(sectioned, cut ? VARIANT_FALSE : VARIANT_TRUE);
  }
  EXPECT_TRUE(context.modified);
  ASSERT_EQ(control->SceneEnableXSection(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(menu.GetCommandState(CMD_PART_CROSSSECTION).Enabled());
  EXPECT_TRUE(menu.GetCommandState(CMD_PART_COLOR_PROFILE).Enabled());
}

TEST_F(KsuiPartMenu, DeleteAsksAndNeverTakesTheRoot) {
  ksui::PartMenu menu(control, &context);
  // The root is listed together with a box, so the question speaks of several parts, and a Yes
  // must remove the box alone.
  menu.AddPart(u"0", 0, true);
  menu.AddPart(guids[0], 0, false);
  {
    // The inner scope ends this script before the next one is made, so the No and its recorded
    // question do not mix with the Yes below.
    ks::ui::ModalScript script;
    script.AnswerMessageBox(IDNO);
    ASSERT_EQ(Run(menu, CMD_PART_DELETE), S_OK);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(ks::ToUtf8(script.MessageBoxes()[0].text), "Do you want to delete the selected parts?");
  }
  EXPECT_TRUE(Node(guids[0]));
  EXPECT_FALSE(context.modified);
  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDYES);
  ASSERT_EQ(Run(menu, CMD_PART_DELETE), S_OK);
  EXPECT_FALSE(Node(guids[0]));
  EXPECT_TRUE(Node(guids[1]));
  ks::ComPtr<IKS_Node> root;
  ASSERT_EQ(control->SceneGetRootNode(root.Put()), S_OK);
  ASSERT_TRUE(root);
  LONG count = 0;
  root->get_ChildrenCount(&count);
  // Of the two boxes only Right is left, and the root itself has survived being on the list.
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(context.modified);
}

TEST_F(KsuiPartMenu, MeasurementsInsertTheirMarkups) {
  ksui::PartMenu two(control, &context);
  two.AddPart(guids[1], 0, true);
  two.AddPart(guids[0], 0, false);
  // No refresh comes first: unlike show or colour, measuring works from the listed parts and needs
  // no current node. Two parts give one box, not one each.
  ASSERT_EQ(Run(two, CMD_PART_CALCULATE_EXTENTS), S_OK);
  std::vector<ks::ComPtr<IKS_Markup>> markups = Markups();
  ASSERT_EQ(markups.size(), 1u);
  EXPECT_EQ(ksui::MarkupKind(markups[0].Get()), 7) << "a bounding box";

  // The first mass-properties markup is the one the user places next (the
  // markup graph keeps it out of the list until then); the later ones wait
  // in the list.
  struct Case {
    LONG id;
    std::vector<int> parts;
    // The length of the whole list after the command, not what it added. The bounding box makes it
    // 1, the volume's markup is not listed yet and leaves it at 1, the surface makes it 2 and the
    // centre of mass 3.
    size_t listed;
  } const cases[] = {{CMD_PART_CALCULATE_VOLUME, {0}, 1},
                     {CMD_PART_CALCULATE_SURFACE, {0, 1}, 2},
                     {CMD_PART_CALCULATE_CENTEROFMASS, {1}, 3}};
  // Lives outside the loop because its last value, 3, is compared again after the measurements
  // that insert nothing.
  size_t expected = 1;
  for (const Case& c : cases) {
    ksui::PartMenu menu(control, &context);
    for (int part : c.parts) menu.AddPart(guids[part], 0, false);
    ks::ui::ModalScript boxes;
    ASSERT_EQ(Run(menu, c.id), S_OK) << c.id;
    EXPECT_TRUE(boxes.MessageBoxes().empty()) << "inserted without complaint: " << c.id;
    markups = Markups();
    expected = c.listed;
    ASSERT_EQ(markups.size(), expected) << c.id;
    // With only one entry the last markup is still the bounding box, of kind 7, so the kind is
    // checked from the second case on.
    if (c.listed > 1) {
      EXPECT_EQ(ksui::MarkupKind(markups.back().Get()), 8) << "mass properties: " << c.id;
    }
    // Looks for a top-level window by its title, so a wait window left open by the command would
    // be found here.
    EXPECT_FALSE(FindWindowW(nullptr, u"Kestrane")) << "the wait message is closed: " << c.id;
  }
  // A first part that no longer resolves measures nothing.
  ksui::PartMenu gone(control, &context);
  gone.AddPart(u"{00000000-0000-0000-0000-000000000000}", 0, true);
  // A first part without a node is no error: the command counts as handled and returns S_OK, and
  // the list keeps its length.
  ASSERT_EQ(Run(gone, CMD_PART_CALCULATE_VOLUME), S_OK);
  ASSERT_EQ(Run(gone, CMD_PART_CALCULATE_EXTENTS), S_OK);
  EXPECT_EQ(Markups().size(), expected);
  EXPECT_FALSE(context.modified) << "a measurement changes no part";
}

TEST_F(KsuiPartMenu, RenameIsLeftToTheOwner) {
  ksui::PartMenu menu(control, &context);
  menu.SetSinglePart(guids[0], 0);
  menu.Refresh();
  // Calls Execute directly because Run expects every command to be handled, and here false is the
  // right answer.
  EXPECT_FALSE(menu.Execute(CMD_PART_RENAME)) << "rename is left to the host or owner";
  EXPECT_FALSE(context.modified);
}

// Reads the colour dialog's three edits, which have consecutive ids in the order red, green, blue.
// Each must hold a number, since std::stoi throws on empty or other text.
COLORREF EditsColour(HWND dialog) {
  BYTE channel[3] = {};
  for (int c = 0; c < 3; ++c) {
    WCHAR text[8] = {};
    GetDlgItemTextW(dialog, kColorRedEdit + c, text, 8);
    channel[c] = static_cast<BYTE>(std::stoi(ks::ToUtf8(text)));
  }
  return RGB(channel[0], channel[1], channel[2]);
}

// The counterpart of EditsColour. A COLORREF keeps red in its lowest byte, so channel c lies 8 * c
// bits up: for RGB(10, 200, 30), c = 1 shifts by 8 and writes 200.
void SetEdits(HWND dialog, COLORREF colour) {
  for (int c = 0; c < 3; ++c)
    SetDlgItemTextW(dialog, kColorRedEdit + c, ks::ToUtf16(std::to_string((colour >> (8 * c)) & 0xFF)).c_str());
}

// A side's colour as the colour routine reads it (each channel times 255, truncated).
COLORREF ColourOf(IKS_Node* node, bool interior) {
  float r = 0, g = 0, b = 0;
  if (interior) {
    node->get_IntColorRed(&r), node->get_IntColorGreen(&g), node->get_IntColorBlue(&b);
  } else {
    node->get_ExtColorRed(&r), node->get_ExtColorGreen(&g), node->get_ExtColorBlue(&b);
  }
  // The cast drops the fraction: 0.999 times 255 is 254.7 and becomes 254, not 255. The expected
  // start colours must be cut the same way to compare equal.
  auto byte = [](float v) { return static_cast<BYTE>(v * 255.0f); };
  return RGB(byte(r), byte(g), byte(b));
}

// Colours alike but for the node's own rounding of a channel.
bool Near(COLORREF a, COLORREF b) {
  // Compares channel by channel with a tolerance of 1, so 200 matches 199 but not 198. The casts
  // to int keep the difference signed; an unsigned one would wrap when b is larger.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

// The section colour comes as whole numbers from the node, so it needs no scaling, unlike the two
// sides.
COLORREF CutColourOf(IKS_Node* node) {
  LONG r = 0, g = 0, b = 0;
  node->GetXSectionColorIntRGB(&r, &g, &b);
  return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

TEST_F(KsuiPartMenu, ColoursStartAtThePartsColourAndReachEveryListedPart) {
  constexpr COLORREF kChosen = RGB(10, 200, 30);
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  ASSERT_EQ(control->SceneEnableXSection(VARIANT_TRUE), S_OK);
  // The values index the array of start colours in the loop below, so both must keep the same
  // order.
  enum Start { kExterior, kInterior, kWhiteStart, kCut };
  struct Case {
    LONG id;
    bool sameSides;  // exterior and interior alike before the command
    Start start;
    bool exterior, interior, profile;
  } const cases[] = {
      {CMD_PART_COLOR_FRONT, false, kExterior, true, false, false},
      {CMD_PART_COLOR_BACK, false, kInterior, false, true, false},
      {CMD_PART_COLOR_FRONTANDBACK, false, kWhiteStart, true, true, false},
      {CMD_PART_COLOR_FRONTANDBACK, true, kExterior, true, true, false},
      {CMD_PART_COLOR_PROFILE, false, kCut, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.sameSides ? " alike" : ""));
    // The list is shared by all menus. White in every slot lets the start colour land in the first
    // one; a list full of other colours is treated differently, as the next test shows.
    ksui::PartMenu::CustomColours().fill(kWhite);
    // Each case has its own context, so the modified flag at the end can only come from this
    // case's command.
    ksui::MenuContext fresh;
    for (const ks::wstring& guid : guids) {
      Node(guid)->SetExtColor(0.2f, 0.4f, 0.6f);
      if (c.sameSides)
        Node(guid)->SetIntColor(0.2f, 0.4f, 0.6f);
      else
        Node(guid)->SetIntColor(0.8f, 0.0f, 0.4f);
    }
    // All start colours are read before the command runs, because afterwards the chosen colour has
    // replaced some of them.
    const COLORREF cutBefore = CutColourOf(Node(guids[0]).Get());
    const COLORREF outside = ColourOf(Node(guids[0]).Get(), false), inside = ColourOf(Node(guids[0]).Get(), true);
    // Checks the setup itself: the two sides must still be alike, or still differ, once they have
    // been read back as bytes.
    EXPECT_EQ(outside == inside, c.sameSides);
    // With both sides addressed, the dialog can only start at the part's colour if they agree;
    // otherwise it starts at white.
    const COLORREF start = std::array{outside, inside, kWhite, cutBefore}[c.start];
    ksui::PartMenu menu(control, &fresh);
    menu.AddPart(guids[0], 0, true);
    menu.AddPart(guids[1], 0, false);
    menu.AddPart(u"{00000000-0000-0000-0000-000000000000}", 0, false);
    menu.Refresh();
    ks::ui::ModalScript script;
    COLORREF shown = 0;
    // Runs while the dialog is open: the start colour has to be read first, since the next call
    // overwrites the edits. The click on OK then confirms the new colour.
    script.Inspect([&](HWND d) {
      shown = EditsColour(d);
      SetEdits(d, kChosen);
    }).Click(IDOK);
    ASSERT_EQ(Run(menu, c.id), S_OK);
    EXPECT_EQ(shown, start);
    EXPECT_EQ(menu.Colour(), kChosen);
    EXPECT_EQ(ksui::PartMenu::CustomColours()[0], start) << "the start colour joins the custom colours";
    for (const ks::wstring& guid : guids) {
      // The side the command does not address must keep its old colour. For CMD_PART_COLOR_BACK
      // the exterior stays at outside and only the interior becomes kChosen.
      EXPECT_TRUE(Near(ColourOf(Node(guid).Get(), false), c.exterior ? kChosen : outside));
      EXPECT_TRUE(Near(ColourOf(Node(guid).Get(), true), c.interior ? kChosen : inside));
      // The control keeps a section colour in the node object it hands out, not in
      // the scene, so a fresh node cannot show the profile colour set.
    }
    EXPECT_TRUE(fresh.modified);
  }
}

TEST_F(KsuiPartMenu, ColourCancelledChangesNothingAndFullCustomColoursLoseTheirLast) {
  ksui::PartMenu::CustomColours().fill(RGB(1, 1, 1));
  // Sixteen different colours, none of them white, leave no free slot, and the red channel tells
  // which slot a colour came from.
  for (BYTE i = 0; i < 16; ++i) ksui::PartMenu::CustomColours()[i] = RGB(i, 1, 1);
  Node(guids[0])->SetExtColor(0.2f, 0.4f, 0.6f);
  ksui::PartMenu menu(control, &context);
  // The error comes before any dialog opens, which is why this may run ahead of the script below.
  EXPECT_EQ(Run(menu, CMD_PART_COLOR_FRONT), E_POINTER) << "no current node before a refresh";
  menu.SetSinglePart(guids[0], 0);
  menu.Refresh();
  ks::ui::ModalScript script;
  script.Click(IDCANCEL);
  ASSERT_EQ(Run(menu, CMD_PART_COLOR_FRONT), S_OK);
  const COLORREF outside = ColourOf(Node(guids[0]).Get(), false);
  // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153; Near allows for the node's rounding.
  EXPECT_TRUE(Near(outside, RGB(51, 102, 153)));
  // The start colour is recorded even though the dialog was cancelled. It replaces slot 15 alone:
  // slot 14 still holds its own colour, so nothing was shifted.
  EXPECT_EQ(ksui::PartMenu::CustomColours()[15], outside);
  EXPECT_EQ(ksui::PartMenu::CustomColours()[14], RGB(14, 1, 1));
  // Still white, as no colour was confirmed; the start colour does not count as the menu's colour.
  EXPECT_EQ(menu.Colour(), RGB(255, 255, 255));
  EXPECT_FALSE(context.modified);
  // Puts the shared list back to white so that later tests in this process do not find it full.
  ksui::PartMenu::CustomColours().fill(RGB(255, 255, 255));
}

// The part dialogs on the same two boxes.
using KsuiPartDialogsOnBoxes = KsuiPartMenu;

HWND Slider(HWND dialog) { return GetDlgItem(dialog, ksui::PartTransparencyDlg::kSlider); }

// The slider moved as a user lets it go at `position`.
void MoveSlider(HWND dialog, int position) {
  // TBM_SETPOS moves the thumb without notifying the parent, so the message a real drag would end
  // with is sent to the dialog by hand, with the slider as its source.
  SendMessageW(Slider(dialog), TBM_SETPOS, TRUE, position);
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(Slider(dialog)));
}

TEST_F(KsuiPartDialogsOnBoxes, TransparencyStartsAtOnePlainPartsValueAndFollowsTheSlider) {
  // Only Left gets its own value, so a start of 30 can come from nowhere else, and the 50 in the
  // other cases is seen not to be taken from it.
  Node(guids[0])->SetTransparency(0.3f);
  struct Case {
    const char* name;
    std::vector<ks::wstring> parts;
    // The slider runs in hundredths: a transparency of 0.3 opens at 30. Several parts, or the
    // root, open at 50 whatever the parts hold.
    LRESULT start;
  } const cases[] = {
      {"one plain part", {guids[0]}, 30},
      {"two parts", {guids[0], guids[1]}, 50},
      {"the root assembly", {u"0"}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ksui::PartMenu menu(control, &context);
    for (const ks::wstring& guid : c.parts) menu.AddPart(guid, 0, false);
    ks::ui::ModalScript script;
    LRESULT opened = -1;
    // The position is taken while the window exists; after DoModal returns there is no slider left
    // to ask.
    script.Inspect([&](HWND d) { opened = SendMessageW(Slider(d), TBM_GETPOS, 0, 0); }).Click(IDCANCEL);
    ASSERT_EQ(Run(menu, CMD_PART_TRANSPARENCY), S_OK);
    EXPECT_EQ(opened, c.start);
    EXPECT_FALSE(context.modified) << "nothing moved";
  }

  ksui::PartMenu menu(control, &context);
  menu.AddPart(guids[0], 0, true);
  // The pair without a node stands between the two boxes, so a loop that stopped there would leave
  // Right unchanged and fail below.
  menu.AddPart(u"{00000000-0000-0000-0000-000000000000}", 0, false);
  menu.AddPart(guids[1], 0, false);
  ks::ui::ModalScript script;
  script.Inspect([](HWND d) { MoveSlider(d, 75); }).Click(IDCANCEL);
  ASSERT_EQ(Run(menu, CMD_PART_TRANSPARENCY), S_OK);
  for (const ks::wstring& guid : guids) {
    float value = 0;
    Node(guid)->get_Transparency(&value);
    // The slider sets the parts as it is released, 75 giving 0.75, so Cancel merely closes the
    // dialog.
    EXPECT_FLOAT_EQ(value, 0.75f) << "Cancel keeps what the slider set";
  }
  EXPECT_TRUE(context.modified);
}

TEST_F(KsuiPartDialogsOnBoxes, PropertiesShowThePartAndRenameItOnceOnApply) {
  ksui::PartMenu menu(control, &context);
  menu.SetSinglePart(guids[0], 0);
  menu.Refresh();
  ks::ui::ModalScript script;
  std::u16string title, tab, path, name;
  // Each flag starts opposite to what is expected, so a script step that never ran fails the test.
  bool applyAtFirst = true, applyAfterEdit = false, applyAfterApply = true, okWhenEmpty = true, applyWhenEmpty = true;
  auto apply = [](HWND d) { return IsWindowEnabled(GetDlgItem(d, ksui::PartPropertiesDlg::kApply)) != FALSE; };
  script
      .Inspect([&](HWND d) {
        WCHAR text[128] = {};
        GetWindowTextW(d, text, 128);
        title = text;
        TCITEMW item{};
        // The mask asks for the text only, and the buffer and its length have to be set before the
        // message for the control to fill them.
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendDlgItemMessageW(d, ksui::PartPropertiesDlg::kTabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        tab = text;
        GetDlgItemTextW(d, ksui::PartPropertiesDlg::kPath, text, 128);
        path = text;
        GetDlgItemTextW(d, ksui::PartPropertiesDlg::kNameEdit, text, 128);
        name = text;
        applyAtFirst = apply(d);
        HWND edit = GetDlgItem(d, ksui::PartPropertiesDlg::kNameEdit);
        // Selects everything and sends a backspace as a key, so the dialog sees an edit by the
        // user and updates its buttons as it would for one.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_CHAR, 0x08, 0);
        okWhenEmpty = IsWindowEnabled(GetDlgItem(d, IDOK)) != FALSE;
        applyWhenEmpty = apply(d);
        for (char16_t c : std::u16string(u"Shaft")) SendMessageW(edit, WM_CHAR, c, 0);
        // Taken after the new name is typed: Apply was off for the untouched name and for the
        // empty one, and comes on only now.
        applyAfterEdit = apply(d);
      })
      .Click(ksui::PartPropertiesDlg::kApply)
      .Inspect([&](HWND d) { applyAfterApply = apply(d); })
      .Click(IDOK);
  ASSERT_EQ(Run(menu, CMD_PART_PROPERTIES), S_OK);
  EXPECT_EQ(ks::ToUtf8(title), "Left Properties");
  EXPECT_EQ(ks::ToUtf8(tab), "General");
  EXPECT_EQ(ks::ToUtf8(name), "Left");
  // Only the part's own name is looked for, as the rest of the path depends on the scene.
  EXPECT_NE(path.find(u"Left"), std::u16string::npos) << ks::ToUtf8(path);
  EXPECT_FALSE(applyAtFirst);
  EXPECT_FALSE(okWhenEmpty);
  EXPECT_FALSE(applyWhenEmpty);
  EXPECT_TRUE(applyAfterEdit);
  EXPECT_FALSE(applyAfterApply) << "applied: nothing left to apply";
  ks::Bstr renamed;
  // Read from a node fetched after the dialog has closed, so the name must have reached the scene
  // and not only the dialog.
  Node(guids[0])->get_Name(renamed.Out());
  EXPECT_EQ(ks::ToUtf8(renamed.View()), "Shaft");
  EXPECT_TRUE(context.modified);
}

TEST_F(KsuiPartDialogsOnBoxes, PropertiesDrawTheLibrarysPictureWithItsKeyColourTransparent) {
  ks::ComPtr<IKS_Node> node = Node(guids[1]);
  ksui::PartPropertiesDlg dialog(&context);
  // The node has to be set before DoModal, since the dialog builds its content from it.
  dialog.SetNode(node.Get());
  ks::ui::ModalScript script;
  UINT width = 0;
  // Corner starts opaque and middle transparent, the reverse of what is expected, so a script step
  // that returned early cannot pass.
  Gdiplus::ARGB corner = 0xFFFFFFFF, middle = 0;
  script
      .Inspect([&](HWND) {
        const Gdiplus::Bitmap* picture = dialog.Picture();
        if (!picture) return;
        // GDI+ declares GetWidth and GetPixel as non-const; the cast is only for these reads and
        // the picture is not changed.
        auto* bitmap = const_cast<Gdiplus::Bitmap*>(picture);
        width = bitmap->GetWidth();
        Gdiplus::Color c;
        bitmap->GetPixel(0, 0, &c);
        corner = c.GetValue();
        bitmap->GetPixel(16, 20, &c);
        middle = c.GetValue();
      })
      .Click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(width, 32u);
  // The alpha channel is the top byte of an ARGB value, so shifting by 24 leaves 0 for fully
  // transparent and 0xFF for opaque.
  EXPECT_EQ(corner >> 24, 0u) << "the key colour is transparent";
  EXPECT_EQ(middle >> 24, 0xFFu);
  EXPECT_FALSE(context.modified);
}

TEST_F(KsuiPartMenu, ThePopupShowsTheRefreshedStatesToTheHost) {
  ksui::PartMenu menu(control, &context);
  menu.SetSinglePart(guids[0], 0);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  script.ChooseMenuItem(CMD_PART_SHOW);
  // TrackPopup refreshes the menu itself, so no Refresh is called here. It only returns the chosen
  // id; the command runs with the separate Execute below.
  ASSERT_EQ(menu.TrackPopup(), CMD_PART_SHOW);
  ASSERT_EQ(host.popups.size(), 1u);
  const std::string& popup = host.popups[0];
  EXPECT_NE(popup.find("344\tenabled,default\t&Hide Left"), std::string::npos) << popup;
  EXPECT_NE(popup.find("  272\tenabled,checked\t"), std::string::npos) << "the file's smooth shading\n" << popup;
  EXPECT_NE(popup.find("  32844\t"), std::string::npos) << popup;
  EXPECT_NE(popup.find("268\tenabled"), std::string::npos) << popup;
  ASSERT_TRUE(menu.Execute(CMD_PART_SHOW));
  EXPECT_TRUE(Hidden(guids[0]));
  // Exactly one entry: choosing in the popup and then executing offers the command to the host
  // once, not twice.
  EXPECT_EQ(host.offered, (std::vector<LONG>{CMD_PART_SHOW})) << "offered to the host first";
}

}  // namespace
