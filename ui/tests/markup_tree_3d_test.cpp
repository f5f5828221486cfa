// The 3D markup tree on the real 3D control and markup graph: the groups
// and nodes of every kind, the columns, the boxes and what they show or
// hide, the frames group by level and display code, renaming, the viewer's
// events; and its commands: right clicks and their menus, ExecuteCommand
// with and without the selection, the tree's own commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "markups/iks_markup_note.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/markup_kind.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/trees/markup_tree_3d.h"
#include "ui/tests/markup_fixture.h"
#include "viewer3d/iks_reference_frame.h"

namespace markup_tree_3d_test {

using ksui::Ksui3DMarkupTree;
using ksui::TreeItem;

// Adds a recording host context, a window and a tree created on demand to the 3D markup fixture.
// What a test sets up before its first call of Tree() is there when the tree is filled; what comes
// later has to reach it through events.
class KsuiMarkupTree : public ksui_test::KsuiMarkupTest {
 protected:
  // The control must exist first, and the context and the style are set before any tree is made,
  // so the tree finds them from the start.
  void SetUp() override {
    KsuiMarkupTest::SetUp();
    settings().SetAppContext(&context_);
    settings().PutStyle(u"allownamechanges=1;");
    window_ = ksui_test::NewTestWindow(u"tree");
  }
  void TearDown() override {
    // The site is detached while the tree and the window still exist, then the tree is released,
    // then the window goes. A test that did not call Tree() has no site, hence the check.
    if (site_) site_->Detach();
    tree_.Reset();
    DestroyWindow(window_);
    // Tests change the level and the running mode. Both are put back so that a later test does not
    // start with them.
    settings().put_Level(2);
    settings().put_RunningMode(VARIANT_FALSE);
    KsuiMarkupTest::TearDown();
  }
  // A tree in its window, bound to the control.
  Ksui3DMarkupTree& Tree() {
    // Created on the first call and returned unchanged afterwards. The tree is attached to its
    // window before it is bound to the control, because binding fills it.
    if (!tree_) {
      tree_ = ks::MakeComObject<Ksui3DMarkupTree>();
      site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 300, 400});
      EXPECT_EQ(site_->Attach(static_cast<IOleObject*>(tree_.Get())), S_OK);
      EXPECT_EQ(tree_->SetViewerControl(control), S_OK);
    }
    return *tree_;
  }
  ks::ui::TreeItems& Items() { return *Tree().Items(); }
  std::vector<TreeItem> Children(TreeItem parent) {
    std::vector<TreeItem> children;
    // Item 0 ends the chain. Passed as the parent, 0 gives the top-level groups.
    for (TreeItem c = Items().ItemChild(parent); c; c = Items().NextSiblingItem(c)) children.push_back(c);
    return children;
  }
  std::vector<std::string> Captions(TreeItem parent) {
    std::vector<std::string> captions;
    for (TreeItem c : Children(parent)) captions.push_back(ks::ToUtf8(Items().CellCaption(c, 0)));
    return captions;
  }
  int State(TreeItem item) { return Items().CellState(item, 0); }
  static LONG IdOf(IKS_Markup* markup) {
    LONG id = 0;
    markup->GetID(&id);
    return id;
  }
  ks::ComPtr<IKS_ReferenceFrames> Frames() {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    return frames;
  }
  ks::ComPtr<IKS_ReferenceFrame> Frame(LONG id) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    // An unknown id leaves the pointer null, which tests use to show that a frame is gone.
    Frames()->GetFromID(id, frame.Put());
    return frame;
  }
  // Names the frame before adding it, so the name is there when the frame enters the collection,
  // and returns the id read after adding, or -1 if none was written.
  LONG AddFrame(const WCHAR* name) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    control->CreateReferenceFrame(frame.Put());
    frame->put_UserID(ks::Bstr(name).Get());
    Frames()->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    LONG id = -1;
    frame->get_id(&id);
    return id;
  }
  static bool Active(IKS_ReferenceFrame* frame) {
    VARIANT_BOOL active = VARIANT_FALSE;
    frame->get_Active(&active);
    return active == VARIANT_TRUE;
  }
  // A right click on the item's row, pressed there and released over
  // `releasedOver` (the same row unless given), with the keys of `keys`.
  void RightClick(TreeItem item, TreeItem releasedOver = 0, WPARAM keys = 0) {
    // Sends both messages directly, so the click is handled when the function returns. The point
    // is 40 pixels into the row at half its height: a row from 20 to 40 is hit at 30.
    HWND tree = Tree().TreeWindow();
    const RECT at = Tree().Tree()->RowRect(item);
    const RECT to = Tree().Tree()->RowRect(releasedOver ? releasedOver : item);
    SendMessageW(tree, WM_RBUTTONDOWN, keys, MAKELPARAM(at.left + 40, (at.top + at.bottom) / 2));
    SendMessageW(tree, WM_RBUTTONUP, keys, MAKELPARAM(to.left + 40, (to.top + to.bottom) / 2));
  }
  void Select(TreeItem item) {
    // SelectItem adds to the selection, so the old one is cleared to leave exactly this item
    // selected.
    Items().UnselectAll();
    Items().SelectItem(item, true);
  }
  // The tree's ExecuteCommand: its result, S_OK expected.
  bool Execute(LONG command, ULONG flags) {
    // The result code is checked here and the out value is returned, so false means that the call
    // succeeded but no one knew the command.
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(Tree().ExecuteCommand(static_cast<CMDID>(command), flags, &done), S_OK) << command;
    return done == VARIANT_TRUE;
  }
  // Looks at the latest popup, and is false when none has been shown.
  bool LastPopupHas(const std::string& line) const {
    return !context_.popups.empty() && context_.popups.back().find(line) != std::string::npos;
  }

  // Stands in for the application: it collects the text of each popup, so tests can count the
  // menus and search them.
  ksui_test::RecordingContext context_;
  HWND window_ = nullptr;
  ks::ComPtr<Ksui3DMarkupTree> tree_;
  ks::ComPtr<ks::ControlSite> site_;
};
using KsuiMarkupTreeCommands = KsuiMarkupTree;

// Creates one markup of each kind plus a locked note, fills the tree and compares groups,
// pictures, boxes and columns with the markups themselves.
TEST_F(KsuiMarkupTree, EveryKindGoesToItsGroupWithItsPictureAndTheColumnsOfTheMarkup) {
  const struct {
    const WCHAR* type;
    bool note;
    int picture;
  } kinds[] = {{u"note", true, 49},      {u"note2d", true, 27},        {u"distance", false, 37},
               {u"3ptangle", false, 28}, {u"vertex", false, 47},       {u"3ptcircle", false, 34},
               {u"boundbox", false, 40}, {u"massproperties", false, 50}, {u"2ptdraftangle", false, 36},
               {u"freeedge", false, 36}};
  std::vector<ks::ComPtr<IKS_Markup>> made;
  // Made in the order of the table, so the same index later finds both the markup and what is
  // expected of it.
  for (const auto& kind : kinds) made.push_back(Markup(kind.type));
  ks::ComPtr<IKS_Markup2> hiddenFromTree;
  ks::ComPtr<IKS_Markup> locked = Markup(u"note");
  locked->QueryInterface(ks::IidOf<IKS_Markup2>(), hiddenFromTree.PutVoid());
  // Has to happen before the tree is filled below, because the fill is what leaves out markups
  // that are not editable.
  hiddenFromTree->SetEditable(VARIANT_FALSE);
  ksui::MarkupKindInterface<IKS_MarkupNote>(made[0].Get())->SetText(ks::Bstr(u"two\r\nlines\tand a tab").Get());

  Ksui3DMarkupTree& tree = Tree();
  // The first item access fills the tree. The whole list is compared, which fixes the order of the
  // groups as well as their number.
  ASSERT_EQ(Children(0), (std::vector<TreeItem>{tree.NotesGroup(), tree.DimensionsGroup(), tree.FramesGroup()}));
  EXPECT_EQ(Items().CellCaption(tree.NotesGroup(), 0), ksui::UiText(39));
  EXPECT_EQ(Items().CellCaption(tree.DimensionsGroup(), 0), ksui::UiText(100));
  EXPECT_EQ(Items().CellCaption(tree.FramesGroup(), 0), ksui::UiText(58));
  EXPECT_EQ(Items().CellImage(tree.NotesGroup(), 0), 8);
  EXPECT_EQ(Items().CellImage(tree.DimensionsGroup(), 0), 10);
  EXPECT_EQ(Items().CellImage(tree.FramesGroup(), 0), 14);
  EXPECT_EQ(Children(tree.NotesGroup()).size(), 2u) << "the markup that is not editable is not listed";
  // Ten kinds less note and note2d leave eight dimensions.
  EXPECT_EQ(Children(tree.DimensionsGroup()).size(), 8u);
  for (size_t i = 0; i < made.size(); ++i) {
    const TreeItem node = tree.MarkupNode(IdOf(made[i].Get()));
    ASSERT_NE(node, 0) << ks::ToUtf8(kinds[i].type);
    EXPECT_EQ(Items().ItemParent(node), kinds[i].note ? tree.NotesGroup() : tree.DimensionsGroup());
    EXPECT_EQ(Items().CellImage(node, 0), kinds[i].picture) << ks::ToUtf8(kinds[i].type);
    EXPECT_EQ(State(node), 1);
  }
  const TreeItem first = tree.MarkupNode(IdOf(made[0].Get()));
  // Each control character becomes one space: the carriage return and the line feed give the two
  // spaces after "two", and the tab gives one.
  EXPECT_EQ(ks::ToUtf8(Items().CellCaption(first, 0)), "two  lines and a tab");
  ks::ComPtr<IKS_Markup2> note2;
  made[0]->QueryInterface(ks::IidOf<IKS_Markup2>(), note2.PutVoid());
  ks::Bstr changer;
  note2->GetChangerName(changer.Out());
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The columns are compared with what the markup reports, since the changer and the date depend
  // on the machine and the time of the run.
  note2->GetLastChangeDate(&y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ(Items().CellCaption(first, 1), changer.View());
  EXPECT_EQ(Items().CellCaption(first, 2), ksui::ChangeDateText(y, mo, d, h, mi, s));
  EXPECT_EQ(Items().CellToolTip(first, 0), u"...");

  // The markup left out by the fill comes with its event, once.
  ks::ComPtr<IDispatch> event;
  locked->QueryInterface(ks::IidOf<IDispatch>(), event.PutVoid());
  tree.OnMarkupComplete(event.Get());
  tree.OnMarkupComplete(event.Get());
  // Two listed notes and the locked one make three. The second event for the same markup must find
  // the existing node and add nothing.
  EXPECT_EQ(Children(tree.NotesGroup()).size(), 3u);
  LONG notes = 0, frames = 0;
  EXPECT_EQ(tree.GetNotesNode(&notes), S_OK);
  EXPECT_EQ(tree.GetReferenceFramesNode(&frames), S_OK);
  EXPECT_EQ(notes, static_cast<LONG>(tree.NotesGroup()));
  EXPECT_EQ(frames, static_cast<LONG>(tree.FramesGroup()));
  EXPECT_EQ(tree.GetDimensionsNode(nullptr), E_INVALIDARG);
}

// Setting a box from code has the same effect as ticking it, so the state of the cells can be
// driven directly and the result read from the markups.
TEST_F(KsuiMarkupTree, GroupBoxesShowAndHideTheirChildrenAndMarkupBoxesTheirMarkup) {
  ks::ComPtr<IKS_Markup> a = Markup(u"distance"), b = Markup(u"vertex"), note = Markup(u"note");
  Ksui3DMarkupTree& tree = Tree();
  Items().SetCellState(tree.DimensionsGroup(), 0, 0);
  EXPECT_FALSE(Visible(a.Get()));
  EXPECT_FALSE(Visible(b.Get()));
  EXPECT_TRUE(Visible(note.Get())) << "notes are another group";
  // The group's box carries its children's boxes along, so the tree and the scene agree after one
  // change.
  for (TreeItem child : Children(tree.DimensionsGroup())) EXPECT_EQ(State(child), 0);
  Items().SetCellState(tree.DimensionsGroup(), 0, 1);
  EXPECT_TRUE(Visible(a.Get()));
  EXPECT_TRUE(Visible(b.Get()));
  Items().SetCellState(tree.MarkupNode(IdOf(note.Get())), 0, 0);
  EXPECT_FALSE(Visible(note.Get()));
}

// Links the group's box with the control's display code in both directions, then makes a frame
// active and removes it.
TEST_F(KsuiMarkupTree, TheFramesGroupFollowsTheDisplayCodeAndTheActiveFrameStaysShown) {
  const LONG pin = AddFrame(u"Pin");
  // The code is set on the control first and the control is then bound again, which makes the tree
  // read it anew: 9 gives an unchecked group, 10 a checked one.
  for (const auto& [display, checked] : {std::pair<SHORT, int>{9, 0}, {10, 1}}) {
    control->put_ReferenceFrame(display);
    Tree().SetViewerControl(control);
    EXPECT_EQ(State(Tree().FramesGroup()), checked) << display;
  }
  Ksui3DMarkupTree& tree = Tree();
  EXPECT_EQ(Captions(tree.FramesGroup()), (std::vector<std::string>{ks::ToUtf8(ksui::UiText(62)), "Pin"}));
  Items().SetCellState(tree.FramesGroup(), 0, 0);
  SHORT display = 0;
  control->get_ReferenceFrame(&display);
  // The other direction, from the box to the control: the loop left 10, unchecking writes 1, and
  // checking again writes 21.
  EXPECT_EQ(display, 1);
  Items().SetCellState(tree.FramesGroup(), 0, 1);
  control->get_ReferenceFrame(&display);
  EXPECT_EQ(display, 21);

  Frame(pin)->put_Active(VARIANT_TRUE);
  // The event is called by hand so that the tree learns of the new active frame.
  tree.OnActiveFrameChanged(pin, 0);
  const TreeItem node = tree.FrameNode(pin);
  Items().SetCellState(node, 0, 0);
  // The tree puts the box back to checked itself, and the frame in the scene stays visible with
  // it.
  EXPECT_EQ(State(node), 1) << "the active frame cannot be hidden";
  VARIANT_BOOL visible = VARIANT_FALSE;
  Frame(pin)->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);

  // Removed from the scene: its node goes and the world frame's is selected.
  tree.OnFrameRemovedFromScene(pin);
  EXPECT_EQ(tree.FrameNode(pin), 0);
  ASSERT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), tree.FrameNode(0));
}

TEST_F(KsuiMarkupTree, AtLevelOneThereIsNoFramesGroup) {
  // Set before the first use of the tree, because the groups are created when it is filled. The
  // frame added next shows that its presence alone does not bring the group.
  settings().put_Level(1);
  AddFrame(u"Pin");
  EXPECT_EQ(Children(0).size(), 2u);
  // Starts at -1, so the 0 below was written by the call: a missing group is reported as S_OK with
  // node 0, not as an error.
  LONG frames = -1;
  EXPECT_EQ(Tree().GetReferenceFramesNode(&frames), S_OK);
  EXPECT_EQ(frames, 0);
}

TEST_F(KsuiMarkupTree, OnlyFramesOtherThanTheWorldAreRenamed) {
  const LONG pin = AddFrame(u"Pin");
  ks::ComPtr<IKS_Markup> note = Markup(u"note");
  Ksui3DMarkupTree& tree = Tree();
  // Opens the editor on the item, replaces its text and presses Return. True means that the editor
  // opened and has closed again; when editing is refused there is no editor window and the result
  // is false.
  const auto rename = [&](TreeItem item, const char16_t* text) {
    Select(item);
    const bool opened = Items().Edit(item, 0);
    if (HWND editor = tree.Tree()->EditorWindow()) {
      SendMessageW(editor, EM_SETSEL, 0, -1);
      SetWindowTextW(editor, text);
      // Sent rather than posted, so the key has been handled by the time the editor is looked for
      // again.
      SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    }
    return opened && tree.Tree()->EditorWindow() == nullptr;
  };
  EXPECT_TRUE(rename(tree.FrameNode(pin), u"Shaft"));
  ks::Bstr name;
  Frame(pin)->get_UserID(name.Out());
  // The new name must reach the frame in the scene as well as the caption of its node.
  EXPECT_EQ(name.View(), u"Shaft");
  EXPECT_EQ(Items().CellCaption(tree.FrameNode(pin), 0), u"Shaft");
  rename(tree.FrameNode(pin), u"");
  EXPECT_EQ(Items().CellCaption(tree.FrameNode(pin), 0), u"Shaft") << "an empty name changes nothing";
  Select(tree.FrameNode(0));
  EXPECT_FALSE(Items().Edit(tree.FrameNode(0), 0)) << "the world frame keeps its name";
  Select(tree.MarkupNode(IdOf(note.Get())));
  EXPECT_FALSE(Items().Edit(tree.MarkupNode(IdOf(note.Get())), 0)) << "markups keep theirs";
}

// The first half calls the tree's handlers directly; the second half changes the scene alone and
// leaves it to the control's events to reach the tree.
TEST_F(KsuiMarkupTree, TheViewersEventsKeepTheNodesInStep) {
  ks::ComPtr<IKS_Markup> note = Markup(u"note");
  Ksui3DMarkupTree& tree = Tree();
  const LONG id = IdOf(note.Get());
  ksui::MarkupKindInterface<IKS_MarkupNote>(note.Get())->SetText(ks::Bstr(u"changed").Get());
  tree.OnUpdateMarkup(id);
  EXPECT_EQ(Items().CellCaption(tree.MarkupNode(id), 0), u"changed");
  tree.OnRClickOnMarkup(id);
  EXPECT_EQ(Items().SelectedItem(0), tree.MarkupNode(id));
  LONG deleted = 0;
  ASSERT_EQ(control->SceneDeleteMarkup(id, &deleted), S_OK);
  // The tree is told nothing by the test here. Messages are pumped first so that the control's
  // notification has been dealt with when the node is looked up.
  ksui_test::Pump();
  EXPECT_EQ(tree.MarkupNode(id), 0) << "the control's MarkupDelete took the node";
  // Created after the tree was bound, so the fill cannot have listed it.
  ks::ComPtr<IKS_Markup> added = Markup(u"distance");
  ksui_test::Pump();
  EXPECT_NE(tree.MarkupNode(IdOf(added.Get())), 0) << "the control's MarkupComplete added it";
}

// --- commands -----------------------------------------------------------------------

TEST_F(KsuiMarkupTreeCommands, ExecuteCommandRunsTheSelectedNodesMenuThenTheTreesOwn) {
  ks::ComPtr<IKS_Markup> a = Markup(u"distance"), b = Markup(u"distance"), note = Markup(u"note");
  Ksui3DMarkupTree& tree = Tree();
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(tree.ExecuteCommand(static_cast<CMDID>(0), 0, &done), E_INVALIDARG);
  EXPECT_EQ(tree.ExecuteCommand(CMD_2DMARKUP_DELETE, 0, nullptr), E_INVALIDARG);

  ks::ui::ModalScript script;
  // One Yes for each of the two deletes. Both must ask, whichever menu carries them out.
  script.AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);
  Select(tree.MarkupNode(IdOf(a.Get())));
  // With the selection flag the command goes to the selected node's menu first; the second delete
  // passes 0 instead.
  EXPECT_TRUE(Execute(CMD_2DMARKUP_DELETE, ExecuteSelFlags_Selection)) << "the distance's own menu";
  ksui_test::Pump();
  // The markup is gone from the scene, but the pointer still holds the object, so its id can be
  // read to look for the node.
  EXPECT_EQ(tree.MarkupNode(IdOf(a.Get())), 0);
  Select(tree.MarkupNode(IdOf(b.Get())));
  EXPECT_TRUE(Execute(CMD_2DMARKUP_DELETE, 0)) << "the tree's own delete";
  ksui_test::Pump();
  EXPECT_EQ(tree.MarkupNode(IdOf(b.Get())), 0);
  EXPECT_EQ(script.MessageBoxes().size(), 2u) << "one question each";

  Select(tree.NotesGroup());
  // Toggles the box of the selected group from 1 to 0, and the notes under it follow as they do
  // for a tick.
  EXPECT_TRUE(Execute(148, 0));
  EXPECT_EQ(State(tree.NotesGroup()), 0);
  EXPECT_FALSE(Visible(note.Get())) << "unchecking the notes group hides every note";
  // The flag sends it through both the node's menu and the tree. Neither takes it, and Execute has
  // already checked that the call still returns S_OK.
  EXPECT_FALSE(Execute(4711, ExecuteSelFlags_Selection)) << "known to neither";
}

TEST_F(KsuiMarkupTreeCommands, TheWorldFrameIsNeverDeletedAndAnActiveFramesPlaceGoesToIt) {
  const LONG pin = AddFrame(u"Pin");
  // Active before the tree is filled, so the tree knows it as the active frame when the delete
  // comes.
  Frame(pin)->put_Active(VARIANT_TRUE);
  Ksui3DMarkupTree& tree = Tree();
  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDYES);
  Select(tree.FrameNode(0));
  // The returned value is not looked at; what counts is that the frame remains and that no
  // question came up.
  Execute(CMD_REFFRAME_DELETE, 0);
  EXPECT_TRUE(Frame(0)) << "no question, no deletion";
  // The one Yes is therefore still waiting for the deletion of the other frame below.
  EXPECT_TRUE(script.MessageBoxes().empty());
  Select(tree.FrameNode(pin));
  EXPECT_TRUE(Execute(CMD_REFFRAME_DELETE, 0));
  EXPECT_FALSE(Frame(pin));
  EXPECT_TRUE(Active(Frame(0).Get()));
}

// Counts the recorded popups after each click, so a click that must show nothing is told from one
// that shows the wrong menu. The count goes 1, 2, 2, 3, 3.
TEST_F(KsuiMarkupTreeCommands, RightClicksShowTheNodesMenuOrTheSelections) {
  ks::ComPtr<IKS_Markup> a = Markup(u"distance"), b = Markup(u"vertex");
  Ksui3DMarkupTree& tree = Tree();
  const TreeItem nodeA = tree.MarkupNode(IdOf(a.Get())), nodeB = tree.MarkupNode(IdOf(b.Get()));
  // Another node is selected first, so the plain right click has to move the selection to its own
  // row before it shows that row's menu.
  Select(nodeB);
  RightClick(nodeA);
  ASSERT_EQ(context_.popups.size(), 1u);
  EXPECT_TRUE(LastPopupHas("328")) << "the distance's menu";
  EXPECT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), nodeA);

  // With Ctrl the row joins the selection instead of replacing it, so both nodes are selected when
  // the menu is chosen. Entry 328 of the distance is absent there, while 32776 is present.
  RightClick(nodeB, 0, MK_CONTROL);
  ASSERT_EQ(context_.popups.size(), 2u);
  EXPECT_FALSE(LastPopupHas("328")) << "two selected: the selection's menu";
  EXPECT_TRUE(LastPopupHas("32776"));

  // Pressed on the group and released on a markup's row, so press and release do not belong to the
  // same row.
  RightClick(tree.DimensionsGroup(), nodeA);
  EXPECT_EQ(context_.popups.size(), 2u) << "released over another row: nothing";
  Select(tree.DimensionsGroup());
  RightClick(tree.DimensionsGroup());
  EXPECT_TRUE(LastPopupHas("374")) << "the dimensions folder's menu";

  // Running mode holds back the menus. The next click leaves the count at three, while a command
  // sent by call still hides the markup.
  settings().put_RunningMode(VARIANT_TRUE);
  RightClick(nodeA);
  EXPECT_EQ(context_.popups.size(), 3u) << "no menu while running";
  Select(nodeA);
  EXPECT_TRUE(Execute(148, 0)) << "commands still run";
  EXPECT_FALSE(Visible(a.Get()));
}

}  // namespace markup_tree_3d_test
