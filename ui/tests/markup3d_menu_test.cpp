// The 3D markup item and the menus of the ten markup kinds on the real 3D
// control and markup graph: the item's bindings and errors, the menus by
// kind with their captions, checks and greyed entries, the commands read
// back from the markups, the length and angle units and the precision, and
// the markup tree's folder and selection menus on our tree control.
#include <gtest/gtest.h>

#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/tree_control.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/markup_clipboard.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/items/markup3d_item.h"
#include "ui/src/items/markup3d_menu.h"
#include "ui/src/items/markup_folder_menus.h"
#include "ui/tests/markup_fixture.h"
#include "ui/tests/ui_fixture.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"

namespace {

using ksui_test::KsuiMarkupTest;
using KsuiMarkupItem = KsuiMarkupTest;
using KsuiMarkupMenus = KsuiMarkupTest;
using KsuiMarkupUnits = KsuiMarkupTest;
using KsuiMarkupFolders = KsuiMarkupTest;

// The first node of the type, depth first, within a few levels.
ks::ComPtr<IKS_Node> NodeOfType(IKS_Node* node, KS_NodeType wanted, int depth = 0) {
  // Starts as the error type, so a node whose type cannot be read is compared as ksNodeTypeError
  // rather than as a stale value.
  KS_NodeType type = ksNodeTypeError;
  node->get_NodeType(&type);
  if (type == wanted) return ks::ComPtr<IKS_Node>(node);
  // The node passed in has depth 0 and a node at depth 4 is still tested itself, so five levels
  // are looked at before the search gives up on a branch.
  if (depth == 4) return nullptr;
  LONG count = 0;
  node->get_ChildrenCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IDispatch> child;
    ks::ComPtr<IKS_Node> asNode;
    // A child that cannot be fetched, is null or has no IKS_Node interface is passed over, and its
    // siblings are still searched.
    if (FAILED(node->get_ChildItem(i, child.Put())) || !child ||
        FAILED(child->QueryInterface(ks::IidOf<IKS_Node>(), asNode.PutVoid())))
      continue;
    // A hit is handed straight up through the recursion, so a match deep under the first child
    // wins over a match in the second child itself.
    if (ks::ComPtr<IKS_Node> found = NodeOfType(asNode.Get(), wanted, depth + 1)) return found;
  }
  return nullptr;
}

// Creates a child window of the tree control class under the process-wide host window and returns
// the items object behind it. The result is null when the window could not be created, so callers
// assert on it first. The handle is not handed out; as a child, the window is destroyed together
// with its parent.
std::shared_ptr<ks::ui::TreeItems> NewTree() {
  HWND window = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                ksui_test::ProcessHostWindow(), nullptr, nullptr, nullptr);
  return window ? ks::ui::TreeControlOf(window)->Items() : nullptr;
}

// Walks one item through unbound, bound, rebound and unbound again. Null arguments give
// E_INVALIDARG, wrong interfaces E_NOINTERFACE, and use without a binding E_FAIL.
TEST_F(KsuiMarkupItem, BindingsAndTheirErrors) {
  auto item = ks::MakeComObject<ksui::Ksui3DMarkupItem>();
  ks::ComPtr<IKS_Markup> note = Markup(u"note");
  // Starts as VARIANT_TRUE so that reading VARIANT_FALSE after the failed call proves the call
  // wrote its output although it returned an error.
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done), E_FAIL) << "unbound";
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(item->SetMarkup(nullptr, note.Get()), E_INVALIDARG);
  EXPECT_EQ(item->SetMarkup(control, nullptr), E_INVALIDARG);
  // From here both arguments are non-null, so the error comes from the interface lookup. The two
  // calls put the wrong object in the first and then in the second place.
  EXPECT_EQ(item->SetMarkup(note.Get(), note.Get()), E_NOINTERFACE) << "a markup is no control";
  EXPECT_EQ(item->SetMarkup(control, control), E_NOINTERFACE) << "a control is no markup";

  ASSERT_EQ(item->SetMarkup(control, Markup(u"distance").Get()), S_OK);
  EXPECT_EQ(ks::ToUtf8(item->Menu()->Name()), "DISTANCE");
  ASSERT_EQ(item->SetMarkup(control, note.Get()), S_OK);
  EXPECT_EQ(ks::ToUtf8(item->Menu()->Name()), "NOTE") << "rebinding switches the menu";
  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
  // Command 0 is refused as an argument, while the unknown but non-zero 12345 below is a valid
  // request that simply finds no taker: S_OK with the out value VARIANT_FALSE.
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(0), &done), E_INVALIDARG);
  EXPECT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, nullptr), E_INVALIDARG);
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(12345), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "nobody knows 12345";

  // A failed rebinding leaves the item unbound: the earlier menu is gone.
  EXPECT_EQ(item->SetMarkup(control, control), E_NOINTERFACE);
  EXPECT_EQ(item->Menu(), nullptr);
  // The window is valid this time, so E_FAIL tells of the lost binding, where the null window
  // above gave E_INVALIDARG while the item was bound.
  EXPECT_EQ(item->TrackPopupMenu(Window()), E_FAIL);
  EXPECT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done), E_FAIL);
}

// Follows one show command along three routes: offered to the host and left to the menu, claimed
// by the host, and chosen from the popup. The note's visibility goes true, false, false, true, and
// each check relies on the state the step before left.
TEST_F(KsuiMarkupItem, CommandsGoToTheHostFirstThenTheMenu) {
  auto item = ks::MakeComObject<ksui::Ksui3DMarkupItem>();
  ks::ComPtr<IKS_Markup> note = Markup(u"note");
  // The command toggles, so the expectations below hold only if the note starts out visible.
  ASSERT_TRUE(Visible(note.Get()));
  ASSERT_EQ(item->SetMarkup(control, note.Get()), S_OK);
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(Visible(note.Get()));
  EXPECT_TRUE(item->Context().modified);
  // The whole list is compared: the host was offered this one command, exactly once, even though
  // it did not take it.
  EXPECT_EQ(host.offered, std::vector<LONG>{CMD_2DMARKUP_SHOW});

  // With the command claimed, the result is still VARIANT_TRUE, so only the note's state tells who
  // acted. Had the menu run as well, the toggle would have made the note visible again.
  host.claimed = {CMD_2DMARKUP_SHOW};
  ASSERT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(Visible(note.Get())) << "the host took it: the menu's own entry did not run";

  // From the popup: its caption names the kind, and the choice runs.
  host.claimed.clear();
  // The choice has to be scripted before TrackPopupMenu, because the popup is modal and the call
  // does not return until something is chosen or the popup closes.
  ks::ui::ModalScript script;
  script.ChooseMenuItem(CMD_2DMARKUP_SHOW);
  ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
  EXPECT_TRUE(Visible(note.Get()));
  ASSERT_EQ(host.popups.size(), 1u);
  // The recorded popup text has the id, the flags and the caption of an entry separated by tabs.
  // The caption reads Show because the note was still hidden when the popup was built.
  EXPECT_NE(host.popups[0].find("32776\tenabled,default\t&Show Note"), std::string::npos) << host.popups[0];
  EXPECT_NE(host.popups[0].find("325\tenabled,group\tP&roperties..."), std::string::npos) << host.popups[0];
}

// Runs the same checks over every kind in the table: the menu's name, the caption before and after
// hiding, and the toggles shared by the kinds.
TEST_F(KsuiMarkupMenus, EachKindHasItsMenuAndCaption) {
  const struct {
    const WCHAR* type;
    const char16_t* menu;
    const char* hide;
  } cases[] = {
      {u"note", u"NOTE", "&Hide Note"},
      {u"distance", u"DISTANCE", "&Hide Distance"},
      {u"3ptangle", u"3PTANGLE", "&Hide Angle"},
      {u"note2d", u"NOTE2D", "&Hide Note"},
      {u"vertex", u"VERTEX", "&Hide Vertex"},
      {u"3ptcircle", u"3PTCIRCLE", "&Hide Circle"},
      {u"boundbox", u"BOUNDBOX", "&Hide Bounding Box"},
      {u"massproperties", u"MASSPROPERTIES", "&Hide Mass Properties"},
      {u"2ptdraftangle", u"2PTDRAFTANGLE", "&Hide Draft Angle"},
      {u"freeedge", u"FREEEDGE", "&Hide Free Edge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.type));
    ks::ComPtr<IKS_Markup> markup = Markup(c.type);
    ASSERT_TRUE(markup);
    // Cleared for each kind, so the modified flag checked at the end of the round was set by this
    // kind's menu and not by the one before.
    context = ksui::MenuContext{};
    auto menu = Menu(markup.Get());
    ASSERT_TRUE(menu);
    EXPECT_EQ(ks::ToUtf8(menu->Name()), ks::ToUtf8(c.menu));
    const ksui::CommandState show = menu->GetCommandState(CMD_2DMARKUP_SHOW);
    EXPECT_EQ(ks::ToUtf8(show.Caption()), c.hide);
    // Compares the whole flag value, so the entry must be the default and carry no other flag,
    // such as greyed or checked.
    EXPECT_EQ(show.Flags(), ksui::kCommandDefault);
    ASSERT_TRUE(menu->Execute(CMD_2DMARKUP_SHOW));
    EXPECT_FALSE(Visible(markup.Get()));
    // A newly created menu reads the markup as it is now, hidden. Six characters are compared, the
    // length of "&Show ", because the rest differs by kind.
    EXPECT_EQ(ks::ToUtf8(Menu(markup.Get())->GetCommandState(CMD_2DMARKUP_SHOW).Caption()).substr(0, 6), "&Show ");
    // Stay in front and lock position toggle and show as checked.
    for (LONG id : {296, 297}) {
      if (id == 296 && ks::wstring_view(c.type) == u"note2d") continue;  // a screen note always stays in front
      // The check mark is read first and then compared with its opposite, so the test does not
      // depend on how a kind starts out.
      const bool before = menu->GetCommandState(id).Checked();
      ASSERT_TRUE(menu->Execute(id));
      EXPECT_NE(menu->GetCommandState(id).Checked(), before) << id;
    }
    // The menu works on a copy of the context it was created with. The entries run in this loop
    // mark the creator's context and leave the copy alone; the distance types further down do the
    // reverse.
    EXPECT_FALSE(menu->ContextCopy().modified) << "these set the creator's flag";
    EXPECT_TRUE(context.modified);
  }
}

TEST_F(KsuiMarkupMenus, DeleteAsksFirstAndCopyFillsTheClipboard) {
  ks::ComPtr<IKS_Markup> distance = Markup(u"distance");
  LONG id = 0;
  distance->GetID(&id);
  ASSERT_NE(id, 0);
  auto menu = Menu(distance.Get());
  ks::ui::ModalScript script;
  // The answers are used up in order: No goes to the first delete and Yes to the second. Copy sits
  // between the two and must not take one.
  script.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
  ASSERT_TRUE(menu->Execute(CMD_2DMARKUP_DELETE));
  ks::ComPtr<IUnknown> found;
  control->SceneGetMarkup(id, found.Put());
  EXPECT_TRUE(found) << "No keeps it";
  // Checked before the second delete, since that one does set the flag.
  EXPECT_FALSE(context.modified);
  ASSERT_TRUE(menu->Execute(CMD_2DMARKUP_COPY));
  // Registering a name that is already registered returns the existing format number, so the test
  // can look for the format by name without sharing a constant with the code that copies.
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(u"Kestrane Dimension Markup")));
  ASSERT_TRUE(menu->Execute(CMD_2DMARKUP_DELETE));
  // Emptied before the second lookup, so that the pointer from the first one cannot be taken for a
  // markup still in the scene.
  found.Reset();
  control->SceneGetMarkup(id, found.Put());
  EXPECT_FALSE(found);
  EXPECT_TRUE(context.modified);

  // Two deletes make two questions, which also shows that Copy asked nothing.
  EXPECT_EQ(script.MessageBoxes().size(), 2u);
}

// The type entries act as a choice of one: running the checked entry is handled but writes
// nothing, and running another moves the mark to it.
TEST_F(KsuiMarkupMenus, DistanceTypesAndTheCentreLine) {
  ks::ComPtr<IKS_Markup> markup = Markup(u"distance");
  ks::ComPtr<IKS_MarkupDistance> distance = markup.As<IKS_MarkupDistance>();
  distance->SetFirstPoint(0, 0, 0);
  distance->SetSecondPoint(10, 0, 0);
  auto menu = Menu(markup.Get());
  EXPECT_TRUE(menu->GetCommandState(303).Checked());
  ASSERT_TRUE(menu->Execute(303));
  EXPECT_FALSE(menu->ContextCopy().modified) << "already Normal: nothing written";
  // The expected state is asked of the markup itself, so the entry must agree with the markup
  // whichever way the answer goes for these two points.
  VARIANT_BOOL possible = VARIANT_TRUE;
  distance->CenterLineMeasurementPossible(&possible);
  EXPECT_EQ(menu->GetCommandState(32854).Enabled(), possible == VARIANT_TRUE);
  ASSERT_TRUE(menu->Execute(305));
  // Starts at -1, which is not the expected type, so a read that writes nothing fails the check.
  LONG type = -1;
  distance->GetDType(&type);
  EXPECT_EQ(type, 2);
  EXPECT_TRUE(menu->ContextCopy().modified);
  EXPECT_FALSE(context.modified) << "kind entries set the menu's own copy";
  // The menu object is kept while the markup changes under it, so its state is refreshed, as it
  // would be before showing, and then the marks are read.
  menu->OnBeforePopup();
  EXPECT_TRUE(menu->GetCommandState(305).Checked());
  EXPECT_FALSE(menu->GetCommandState(303).Checked());
}

// Covers three kinds in turn, each with its own markup: the draft angle's direction and flip, the
// circle's type and centre choice of entries, and the mass properties with and without a node.
TEST_F(KsuiMarkupMenus, AnglesCirclesAndMassProperties) {
  // The draft angle's direction: "Z" checks 332, an unknown text checks 330.
  ks::ComPtr<IKS_Markup> draft = Markup(u"2ptdraftangle");
  ks::ComPtr<IKS_Markup2PtDraftAngle> angle = draft.As<IKS_Markup2PtDraftAngle>();
  angle->SetDirection(ks::Bstr(u"Z").Get());
  EXPECT_TRUE(Menu(draft.Get())->GetCommandState(332).Checked());
  // A second menu is made while the direction is still Z. Running 331 on it must write the text
  // "Y" into the markup.
  auto menu = Menu(draft.Get());
  ASSERT_TRUE(menu->Execute(331));
  ks::Bstr direction;
  angle->GetDirection(direction.Out());
  EXPECT_EQ(ks::ToUtf8(direction.View()), "Y");
  VARIANT_BOOL flipped = VARIANT_TRUE;
  angle->GetFlipAngle(&flipped);
  ASSERT_TRUE(menu->Execute(304));
  // Starts equal to the earlier value, so a read that writes nothing fails the comparison just as
  // an unflipped angle does.
  VARIANT_BOOL after = flipped;
  angle->GetFlipAngle(&after);
  EXPECT_NE(after, flipped);

  // The circle's type toggles, and a new menu shows it.
  ks::ComPtr<IKS_Markup> circleMarkup = Markup(u"3ptcircle");
  ks::ComPtr<IKS_Markup3PtCircle> circle = circleMarkup.As<IKS_Markup3PtCircle>();
  circle->SetCType(1);
  auto circleMenu = Menu(circleMarkup.Get());
  EXPECT_TRUE(circleMenu->GetCommandState(333).Checked());
  ASSERT_TRUE(circleMenu->Execute(333));
  EXPECT_FALSE(Menu(circleMarkup.Get())->GetCommandState(333).Checked());
  // These two entries exclude each other, and the menu shows the new choice at once, without
  // OnBeforePopup in between.
  ASSERT_TRUE(circleMenu->Execute(32841));
  EXPECT_TRUE(circleMenu->GetCommandState(32841).Checked());
  EXPECT_FALSE(circleMenu->GetCommandState(32840).Checked());

  // Mass properties on a part instance keep every entry; on a triangle mesh
  // only the surface area.
  ks::ComPtr<IKS_Markup> massMarkup = Markup(u"massproperties");
  ks::ComPtr<IKS_MarkupMassProperties> mass = massMarkup.As<IKS_MarkupMassProperties>();
  // Type 0 is the one entry 334 stands for. No node is set yet, and the entry is checked all the
  // same.
  mass->SetPType(0);
  EXPECT_TRUE(Menu(massMarkup.Get())->GetCommandState(334).Checked()) << "no node, volume";
  ks::ComPtr<IKS_Node> root;
  ASSERT_EQ(control->SceneGetRootNode(root.Put()), S_OK);
  // The part instance serves to reach the mesh: its permanent id together with element number 1
  // names a node, which the test then proves to be a triangle mesh.
  ks::ComPtr<IKS_Node> box = NodeOfType(root.Get(), ksPartinstace);
  ASSERT_TRUE(box);
  ks::Bstr guid;
  LONG ignored = 0;
  box->GetPermanentID(guid.Out(), &ignored);
  ks::ComPtr<IKS_Node> mesh;
  control->SceneGetKSNodeFromID(guid.Get(), 1, mesh.Put());
  // Stays at the error type when no node was found, so one assertion covers both a missing node
  // and a node of another type.
  KS_NodeType meshType = ksNodeTypeError;
  if (mesh) mesh->get_NodeType(&meshType);
  ASSERT_EQ(meshType, ksTriangleMesh) << "the box's first element";
  mass->SetNode(mesh.Get());
  // Created after SetNode, because the entries offered depend on the node the markup has by then.
  auto massMenu = Menu(massMarkup.Get());
  EXPECT_FALSE(massMenu->GetCommandState(334).Enabled());
  EXPECT_FALSE(massMenu->GetCommandState(336).Enabled());
  EXPECT_TRUE(massMenu->GetCommandState(335).Enabled());
  // The entry left enabled still works: 335 writes type 1, where the markup held type 0 before.
  ASSERT_TRUE(massMenu->Execute(335));
  LONG type = -1;
  mass->GetPType(&type);
  EXPECT_EQ(type, 1);
}

// The length units are number codes on the markup. Entry 314 follows the viewer's unit and the
// others stand for fixed codes, so two entries can be checked at once.
TEST_F(KsuiMarkupUnits, LengthUnitsCompareWithTheViewer) {
  ASSERT_EQ(control->SetUnit(12), S_OK);
  LONG viewerUnit = -1;
  control->GetUnit(&viewerUnit);
  ASSERT_EQ(viewerUnit, 12);
  ks::ComPtr<IKS_Markup> markup = Markup(u"3ptcircle");
  ks::ComPtr<IKS_Markup2> markup2 = markup.As<IKS_Markup2>();
  // Deliberately different from the viewer's 12: code 1 checks 315 and leaves 314 unchecked.
  markup2->SetUnit(1);
  auto menu = Menu(markup.Get());
  EXPECT_TRUE(menu->GetCommandState(315).Checked());
  EXPECT_FALSE(menu->GetCommandState(314).Checked());
  ASSERT_TRUE(menu->Execute(314));
  LONG unit = -1;
  markup2->GetUnit(&unit);
  EXPECT_EQ(unit, 12) << "the viewer's unit";
  menu->OnBeforePopup();
  // The markup now holds 12, which equals the viewer's unit for 314 and the fixed code of 316.
  EXPECT_TRUE(menu->GetCommandState(314).Checked());
  EXPECT_TRUE(menu->GetCommandState(316).Checked()) << "both compare equal";
  // The remaining fixed entries with the code each one writes. Codes 1 and 12 are left out because
  // 315 and 316 were looked at above.
  const struct {
    LONG id, unit;
  } units[] = {{317, 0}, {318, 2}, {319, 3}, {320, 4}, {321, 10}, {322, 11}, {323, 13}, {324, 14}};
  for (const auto& [id, code] : units) {
    ASSERT_TRUE(menu->Execute(id));
    markup2->GetUnit(&unit);
    EXPECT_EQ(unit, code) << id;
    menu->OnBeforePopup();
    EXPECT_TRUE(menu->GetCommandState(id).Checked()) << id;
    // Looks at one entry that must not be checked. After 324 has written 14 that is 322 with code
    // 11; after any other entry it is 324.
    EXPECT_FALSE(menu->GetCommandState(code == 14 ? 322 : 324).Checked()) << id;
  }
  // Runs past both ends of the two ranges and through the gap between them: 4 is a length unit, 5
  // to 9 are not, 10 is again.
  for (LONG code = -2; code <= 16; ++code)
    EXPECT_EQ(ksui::IsLengthUnitCode(code), (code >= 0 && code <= 4) || (code >= 10 && code <= 14)) << code;
}

// Angle units are texts on the markup, turned into codes to decide the check marks, so reading has
// to accept more spellings than the menu writes.
TEST_F(KsuiMarkupUnits, AngleUnitsAndPrecision) {
  // Letter case does not matter, "degree" reads the same as "Degrees", and an empty text falls
  // back to 0, degrees.
  EXPECT_EQ(ksui::AngleUnitFromText(u"degree"), 0);
  EXPECT_EQ(ksui::AngleUnitFromText(u"RADIANS"), 1);
  EXPECT_EQ(ksui::AngleUnitFromText(u"Grads"), 2);
  EXPECT_EQ(ksui::AngleUnitFromText(u"DegreeMinSec"), 3);
  EXPECT_EQ(ksui::AngleUnitFromText(u"Degrees"), 0);
  EXPECT_EQ(ksui::AngleUnitFromText(u""), 0);

  ks::ComPtr<IKS_Markup> markup = Markup(u"3ptangle");
  ks::ComPtr<IKS_Markup3PtAngle> angle = markup.As<IKS_Markup3PtAngle>();
  angle->put_AngleUnit(ks::Bstr(u"DegreeMinSec").Get());
  auto menu = Menu(markup.Get());
  EXPECT_TRUE(menu->GetCommandState(339).Checked()) << "339 is code 3";
  ASSERT_TRUE(menu->Execute(339));
  EXPECT_FALSE(menu->ContextCopy().modified) << "already in degrees, minutes, seconds";
  // Moves from code 3 to code 2, so this time the markup is written, and with the text rather than
  // the number.
  ASSERT_TRUE(menu->Execute(340));
  ks::Bstr text;
  angle->get_AngleUnit(text.Out());
  EXPECT_EQ(ks::ToUtf8(text.View()), "Grads");
  ASSERT_TRUE(menu->Execute(337));
  menu->OnBeforePopup();
  EXPECT_TRUE(menu->GetCommandState(337).Checked()) << "\"Degrees\" written reads as degrees";
  angle->put_AngleUnit(ks::Bstr(u"Degrees").Get());
  EXPECT_TRUE(Menu(markup.Get())->GetCommandState(337).Checked());

  // The same markup seen through another interface, the one with the decimal places and the unit's
  // display.
  ks::ComPtr<IKS_MarkupMeasure> measure = markup.As<IKS_MarkupMeasure>();
  ASSERT_TRUE(measure);
  // Run twice on purpose: the entry sets the precision and does not toggle it, so the second run
  // must be accepted too and leave two places and the check mark standing.
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(menu->Execute(1113));
  int places = -1;
  measure->GetDecimalPlaces(&places);
  EXPECT_EQ(places, 2);
  EXPECT_TRUE(Menu(markup.Get())->GetCommandState(1113).Checked());
  VARIANT_BOOL shown = VARIANT_FALSE;
  measure->GetShowUnit(&shown);
  ASSERT_TRUE(menu->Execute(1110));
  // Starts as the old value, so both a missing toggle and a read that writes nothing fail the
  // comparison below.
  VARIANT_BOOL now = shown;
  measure->GetShowUnit(&now);
  EXPECT_NE(now, shown);
  EXPECT_EQ(menu->GetCommandState(1110).Checked(), now == VARIANT_TRUE);
}

// The folder menus work on a tree node as well as on the scene: the node's check box decides the
// Show All or Hide All caption, its children decide Delete All, and the clipboard decides Paste.
TEST_F(KsuiMarkupFolders, FoldersShowAllPasteAndDeleteAll) {
  std::shared_ptr<ks::ui::TreeItems> tree = NewTree();
  ASSERT_TRUE(tree);
  const ks::ui::TreeItem dims = tree->AddItem(u"Dimensions");
  // The box and its state have to be in place before the menu is created, since the menu reads the
  // state in its constructor.
  tree->SetCellHasCheckBox(dims, 0, true);
  tree->SetCellState(dims, 0, 1);
  ksui::MarkupFolderMenu empty(ksui::MarkupFolder::kDimensions, &context, control, tree, dims);
  EXPECT_EQ(ks::ToUtf8(empty.Name()), "DIMENSIONS");
  EXPECT_FALSE(empty.GetCommandState(375).Enabled()) << "no children";
  EXPECT_EQ(ks::ToUtf8(empty.GetCommandState(374).Caption()), "&Hide All Dimensions");
  ASSERT_TRUE(empty.Execute(374));
  EXPECT_EQ(tree->CellState(dims, 0), 0) << "the state read at creation";
  // Reads the box again. It went from 1 to 0 through the command, so the caption changes from Hide
  // to Show.
  empty.OnBeforePopup();
  EXPECT_EQ(ks::ToUtf8(empty.GetCommandState(374).Caption()), "&Show All Dimensions");

  std::vector<LONG> ids;
  for (const WCHAR* type : {u"distance", u"vertex", u"3ptangle"}) {
    ks::ComPtr<IKS_Markup> markup = Markup(type);
    LONG id = 0;
    markup->GetID(&id);
    ids.push_back(id);
    // The child is inserted with the markup's id, which ties the row in the tree to the markup in
    // the scene.
    tree->InsertItem(dims, id, type);
  }
  // Paste is there only with the folder's own format on the clipboard.
  ksui::MarkupFolderMenu menu(ksui::MarkupFolder::kDimensions, &context, control, tree, dims);
  ASSERT_TRUE(ksui::CopyItemToClipboard(&context, Markup(u"note").Get()));
  EXPECT_FALSE(menu.GetCommandState(300).Enabled());
  // Copying a distance replaces the note on the clipboard, and the same menu object enables Paste
  // without being refreshed.
  ASSERT_TRUE(ksui::CopyItemToClipboard(&context, Markup(u"distance").Get()));
  EXPECT_TRUE(menu.GetCommandState(300).Enabled());
  ASSERT_TRUE(menu.Execute(300));
  EXPECT_TRUE(context.modified);

  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
  // The same entry was greyed in the first menu; the node now has children.
  EXPECT_TRUE(menu.GetCommandState(375).Enabled());
  ASSERT_TRUE(menu.Execute(375));
  ks::ComPtr<IUnknown> found;
  control->SceneGetMarkup(ids[0], found.Put());
  EXPECT_TRUE(found) << "No keeps them";
  ASSERT_TRUE(menu.Execute(375));
  EXPECT_EQ(script.MessageBoxes().size(), 2u) << "one question each time";
  // Every listed id is looked up again, with the pointer emptied first so that a find from an
  // earlier round cannot count.
  for (LONG id : ids) {
    found.Reset();
    control->SceneGetMarkup(id, found.Put());
    EXPECT_FALSE(found) << id;
  }

  const ks::ui::TreeItem notes = tree->AddItem(u"Notes");
  tree->SetCellHasCheckBox(notes, 0, true);
  ksui::MarkupFolderMenu notesMenu(ksui::MarkupFolder::kNotes, &context, control, tree, notes);
  EXPECT_EQ(ks::ToUtf8(notesMenu.Name()), "NOTES");
  // The box was added without setting a state and reads as unchecked, which gives the Show
  // caption.
  EXPECT_EQ(ks::ToUtf8(notesMenu.GetCommandState(371).Caption()), "&Show All Notes");
  EXPECT_FALSE(notesMenu.GetCommandState(299).Enabled()) << "a dimension on the clipboard";
}

// One selection menu holds a markup, an id that belongs to nothing and a reference frame, and runs
// each command over all of them.
TEST_F(KsuiMarkupFolders, ASelectionTogglesAndDeletesMarkupsAndFrames) {
  ks::ComPtr<IKS_Markup> note = Markup(u"note");
  LONG noteId = 0;
  note->GetID(&noteId);
  ks::ComPtr<IKS_ReferenceFrame> frame;
  ASSERT_EQ(control->CreateReferenceFrame(frame.Put()), S_OK);
  frame->put_UserID(ks::Bstr(u"Datum").Get());
  ks::ComPtr<IKS_ReferenceFrames> frames;
  ASSERT_EQ(control->get_ReferenceFrames(frames.Put()), S_OK);
  // The collection takes a variant. The cast picks the IDispatch base of the frame, so the variant
  // holds an object.
  ASSERT_EQ(frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get()))), S_OK);
  LONG frameId = -1;
  frame->get_id(&frameId);
  // Made active so that deleting it further down leaves the active place open. Its visibility is
  // read after this, to get the state the toggle starts from.
  frame->put_Active(VARIANT_TRUE);
  VARIANT_BOOL frameVisible = VARIANT_FALSE;
  frame->get_Visible(&frameVisible);

  ksui::MarkupMultiSelMenu selection(&context, control);
  EXPECT_EQ(ks::ToUtf8(selection.Name()), "Markupmultisel");
  selection.AddMarkup(noteId);
  // No markup has this id. The selection must pass over it and still reach the frame added after
  // it.
  selection.AddMarkup(4711);
  selection.AddFrame(frameId);
  ASSERT_TRUE(selection.Execute(CMD_2DMARKUP_SHOW));
  EXPECT_FALSE(Visible(note.Get()));
  VARIANT_BOOL now = frameVisible;
  frame->get_Visible(&now);
  EXPECT_NE(now, frameVisible);
  EXPECT_TRUE(context.modified);

  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDYES);
  ASSERT_TRUE(selection.Execute(CMD_2DMARKUP_DELETE));
  EXPECT_EQ(script.MessageBoxes().size(), 1u) << "one question";
  ks::ComPtr<IUnknown> found;
  control->SceneGetMarkup(noteId, found.Put());
  EXPECT_FALSE(found);
  ks::ComPtr<IKS_ReferenceFrame> gone, world;
  EXPECT_FALSE(ksui::GetReferenceFrameById(control, frameId, gone.Put()));
  // Id 0 is the world frame. It is still there after the deletion, and being active now shows that
  // the place was passed on.
  ASSERT_TRUE(ksui::GetReferenceFrameById(control, 0, world.Put()));
  VARIANT_BOOL active = VARIANT_FALSE;
  world->get_Active(&active);
  EXPECT_EQ(active, VARIANT_TRUE) << "the world frame takes over";
}

}  // namespace
