// The 2D markup tree and the 2D drawing tree on the real 2D control: their
// nodes, boxes, selections, the viewer's events, the menus and the trees'
// own commands, and the markup tree's clearing and item question.
#include <gtest/gtest.h>

#include "platform/base/date_format.h"
#include "platform/ui/modal_script.h"
#include "ui/iksui_2d_trees.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/trees/drawing_tree_2d.h"
#include "ui/src/trees/markup_tree_2d.h"
#include "ui/tests/plover_fixture.h"
#include "viewer2d/iplv_layer.h"

namespace {

using ksui::TreeItem;
using ksui_test::IdOf;
using ksui_test::MarkupXml;
using ksui_test::Visible;

// Both switches are off here, so a test that needs selection or renaming puts its own style, and
// TearDown puts this one back.
constexpr const char16_t* kPlainStyle = u"allowmarkupselection=0;allownamechanges=0;";

// A tree control of one of the two kinds in place in a window of its own,
// beside the real 2D control.
template <class Tree>
class TreeTest : public ksui_test::UiTest {
 protected:
  // The tree is attached but not bound. A test fills the drawing first and then calls Bind, so
  // that the nodes come from what is already there; changes made after Bind reach the tree through
  // the viewer's events. The style is put before the tree is made, because the renaming test shows
  // that a tree made under another style behaves differently.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    settings().SetAppContext(&context_);
    settings().PutStyle(kPlainStyle);
    window_ = ksui_test::NewTestWindow(u"tree");
    tree_ = ks::MakeComObject<Tree>();
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 300, 400});
    ASSERT_EQ(site_->Attach(static_cast<IOleObject*>(tree_.Get())), S_OK);
    // Items() dereferences this pointer without a check, so a null stops the test here.
    ASSERT_NE(tree_->Items(), nullptr);
  }
  // The tree is detached from its site and released before the window that holds it is destroyed.
  // The style and the running mode are put back because single tests change them.
  void TearDown() override {
    site_->Detach();
    tree_.Reset();
    DestroyWindow(window_);
    settings().PutStyle(kPlainStyle);
    settings().put_RunningMode(VARIANT_FALSE);
    UiTest::TearDown();
  }
  // Also used for a second time within a test to rebuild the nodes from the page. A failed
  // assertion leaves only this helper, not the test that called it.
  void Bind() { ASSERT_EQ(tree_->SetViewerControl(host_.control.Get()), S_OK); }
  ks::ui::TreeItems& Items() { return *tree_->Items(); }
  // The result is a snapshot in sibling order, ended by item 0. Nodes added or removed later don't
  // change it, so tests read it again after such a step, or keep it on purpose to compare handles.
  std::vector<TreeItem> Children(TreeItem parent) {
    std::vector<TreeItem> children;
    for (TreeItem c = Items().ItemChild(parent); c; c = Items().NextSiblingItem(c)) children.push_back(c);
    return children;
  }
  std::vector<ks::wstring> Captions(TreeItem parent, int column = 0) {
    std::vector<ks::wstring> captions;
    for (TreeItem c : Children(parent)) captions.push_back(Items().CellCaption(c, column));
    return captions;
  }
  // The box is in column 0: 1 is checked and 0 is unchecked.
  int State(TreeItem item) { return Items().CellState(item, 0); }
  // A right click on the item's row, pressed and released there (or
  // released over `other`); its parents are expanded first.
  void RightClick(TreeItem item, TreeItem other = 0) {
    // A layer's row lies two levels down, under its drawing and the root. The walk stops at parent
    // 0, so for the root itself nothing is expanded.
    for (TreeItem p = Items().ItemParent(item); p; p = Items().ItemParent(p)) Items().ExpandItem(p, true);
    HWND tree = tree_->TreeWindow();
    // Both rectangles are read before the press, so nothing the press does to the rows can move
    // the point of release.
    const RECT at = tree_->Tree()->RowRect(item);
    const RECT to = tree_->Tree()->RowRect(other ? other : item);
    // The point is 40 right of the row's left edge and at half its height: a row from 20 to 36 is
    // hit at y 28. SendMessageW returns only when the tree has handled the message, so a menu
    // script has to be set up before this call, and its results can be checked right after it.
    SendMessageW(tree, WM_RBUTTONDOWN, 0, MAKELPARAM(at.left + 40, (at.top + at.bottom) / 2));
    SendMessageW(tree, WM_RBUTTONUP, 0, MAKELPARAM(to.left + 40, (to.top + to.bottom) / 2));
  }
  // Unlike RightClick this expands no parents, so both rows have to be in view already.
  void LeftPress(TreeItem item, TreeItem releasedOver) {
    HWND tree = tree_->TreeWindow();
    const RECT at = tree_->Tree()->RowRect(item);
    const RECT to = tree_->Tree()->RowRect(releasedOver);
    SendMessageW(tree, WM_LBUTTONDOWN, 0, MAKELPARAM(at.left + 40, (at.top + at.bottom) / 2));
    SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(to.left + 40, (to.top + to.bottom) / 2));
  }
  // A borrowed pointer: host_ keeps the reference.
  IPlover* Plover() { return host_.control.Get(); }

  const std::vector<std::string>& Popups() const { return context_.popups; }
  // Only the latest popup is searched, and by substring. Its lines have the form id, state and
  // caption with tabs between, so "32849\tdisabled" matches without naming the caption. With no
  // popup yet the answer is false.
  bool Shows(const std::string& line) const { return !Popups().empty() && Popups().back().find(line) != std::string::npos; }

  // Records the text of each popup menu, which Popups and Shows read; the settings are given its
  // address in SetUp.
  ksui_test::RecordingContext context_;
  ksui_test::PloverHost host_;
  HWND window_ = nullptr;
  // The renaming test replaces both this and site_ halfway, so helpers go through the members and
  // keep no copy.
  ks::ComPtr<Tree> tree_;
  ks::ComPtr<ks::ControlSite> site_;
};

using Ksui2DMarkupTree = TreeTest<ksui::Ksui2DMarkupTree>;
using Ksui2DMarkupTreeMenus = TreeTest<ksui::Ksui2DMarkupTree>;
using Ksui2DTreeOverrides = TreeTest<ksui::Ksui2DMarkupTree>;
using Ksui2DDrawingTree = TreeTest<ksui::Ksui2DDrawingTree>;
using Ksui2DDrawingTreeMenus = TreeTest<ksui::Ksui2DDrawingTree>;

ks::ComPtr<IPlvMarkup> AddKind(ksui_test::PloverHost& host, const char16_t* type, const char16_t* kind,
                               int shapeType) {
  // A shape type of 0 or more decides alone, and type and kind may then be null, as in the table
  // below. With -1 the markup is made from XML of that type and kind.
  if (shapeType >= 0) return host.AddShape(shapeType);
  return host.AddMarkup(MarkupXml(type, kind));
}

// --- the markup tree ------------------------------------------------------

TEST_F(Ksui2DMarkupTree, EveryKindGetsItsCaptionAndPictureAndOnlyPageOneEditablesAreListed) {
  // Here caption is the number of a UI text, looked up with UiText when compared, and picture is
  // the image index expected in column 0.
  struct Case {
    const char16_t* type;
    const char16_t* kind;
    int shapeType;
    UINT caption;
    int picture;
  };
  // The order matters: markups are created in it and the nodes are compared with it by index. Some
  // rows differ in one value only. Shapes 101 and 102 share caption 5121 but have pictures 64 and
  // 63, while shapes 1000 to 1008 share picture 65 and differ in their captions.
  const Case cases[] = {
      {u"LineMarkup", u"single", -1, 5101, 56},       {u"LineMarkup", u"poly", -1, 5102, 56},
      {u"LineMarkup", u"spline", -1, 5103, 56},       {u"TextMarkup", u"", -1, 5115, 57},
      {nullptr, nullptr, 0, 5116, 58},                {nullptr, nullptr, 1, 5117, 59},
      {nullptr, nullptr, 2, 5118, 60},                {nullptr, nullptr, 3, 5119, 61},
      {nullptr, nullptr, 100, 5120, 62},              {nullptr, nullptr, 101, 5121, 64},
      {nullptr, nullptr, 102, 5121, 63},              {nullptr, nullptr, 1000, 5208, 65},
      {nullptr, nullptr, 1001, 5207, 65},             {nullptr, nullptr, 1002, 5209, 65},
      {nullptr, nullptr, 1003, 5210, 65},             {nullptr, nullptr, 1004, 5211, 65},
      {nullptr, nullptr, 1005, 5212, 65},             {nullptr, nullptr, 1006, 5213, 65},
      {nullptr, nullptr, 1007, 5214, 65},             {nullptr, nullptr, 1008, 5215, 65},
      {u"MeasurementMarkup", u"distance", -1, 67, 66}, {u"MeasurementMarkup", u"distanceX", -1, 67, 68},
      {u"MeasurementMarkup", u"distanceY", -1, 67, 67}, {u"MeasurementMarkup", u"diameter", -1, 69, 70},
      {u"MeasurementMarkup", u"angle", -1, 70, 71},   {u"MeasurementMarkup", u"angle4pt", -1, 70, 71},
      {u"MeasurementMarkup", u"area", -1, 5219, 69},
  };
  std::vector<LONG> ids;
  for (const Case& c : cases) {
    ks::ComPtr<IPlvMarkup> m = AddKind(host_, c.type, c.kind, c.shapeType);
    ASSERT_TRUE(m);
    // Kept in creation order, so ids[i] belongs to cases[i] and should be the data of nodes[i].
    ids.push_back(IdOf(m.Get()));
  }
  // The first of two markups that must stay out of the tree: it is on page one but not editable.
  ks::ComPtr<IPlvMarkup> locked = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  locked->SetEditable(VARIANT_FALSE);
  host_.AddPage();
  // The second one is added while page two is displayed. Page one is displayed again before Bind,
  // so what the tree lists is checked with page one in front.
  ASSERT_EQ(Plover()->DisplayPageNumber(2), S_OK);
  host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ASSERT_EQ(Plover()->DisplayPageNumber(1), S_OK);
  Bind();

  const TreeItem root = tree_->Root();
  ASSERT_NE(root, 0);
  EXPECT_EQ(Items().CellCaption(root, 0), u"Markups");
  EXPECT_EQ(Items().CellImage(root, 0), 10);
  EXPECT_EQ(State(root), 1);
  // The root has no markup behind it and carries -1, where a markup's node carries the markup's
  // id.
  EXPECT_EQ(Items().ItemData(root), -1);
  const std::vector<TreeItem> nodes = Children(root);
  // 29 markups exist by now and 27 of them are in the table, so 27 nodes prove that the locked one
  // and the one on page two were left out. It has to stop the test on failure, since the loop uses
  // the node index for cases and ids too.
  ASSERT_EQ(nodes.size(), std::size(cases));
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Adds the row's index to a failure message, as the same checks run for each kind.
    SCOPED_TRACE(i);
    EXPECT_EQ(Items().CellCaption(nodes[i], 0), ksui::UiText(cases[i].caption));
    EXPECT_EQ(Items().CellImage(nodes[i], 0), cases[i].picture);
    EXPECT_EQ(Items().ItemData(nodes[i]), ids[i]);
    EXPECT_EQ(State(nodes[i]), 1);
    EXPECT_EQ(Items().CellToolTip(nodes[i], 0), u"...");
    EXPECT_EQ(Items().ChildCount(nodes[i]), 0);
  }
  // Columns, the changer and the change date in the user's locale.
  ks::ui::TreeColumns& columns = tree_->Tree()->Columns();
  ASSERT_EQ(columns.Count(), 3);
  EXPECT_EQ(columns.Column(0)->Caption(), u"Name");
  EXPECT_EQ(columns.Column(1)->Caption(), u"Author");
  EXPECT_EQ(columns.Column(2)->Caption(), u"Modified");
  EXPECT_EQ(columns.Column(0)->Width(), 140);
  EXPECT_EQ(columns.Column(2)->Width(), 80);
  EXPECT_FALSE(columns.Column(1)->AllowSizing());
  ks::ComPtr<IPlvMarkup> first;
  // The collection counts from 1, so item 1 is the markup of ids[0] and nodes[0].
  host_.Markups(1)->get_Item(1, first.Put());
  first->SetChangerName(ks::Bstr(u"ada").Get());
  first->SetLastChangeDate(2026, 3, 4, 15, 6, 7);
  // Reads the changer and date set just above into the cells of this one node.
  tree_->RefreshMarkupNode(ids[0]);
  EXPECT_EQ(Items().CellCaption(nodes[0], 1), u"ada");
  // The third field is the day of the week. It can stay 0, because GetDateFormatW works the
  // weekday out from the date.
  SYSTEMTIME t{2026, 3, 0, 4, 15, 6, 7, 0};
  WCHAR date[64], clock[64];
  // The expected text is formatted at run time with the same user locale, so the test doesn't
  // depend on the regional settings of the machine.
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, clock, 64);
  EXPECT_EQ(Items().CellCaption(nodes[0], 2), ks::wstring(date) + u" " + clock);
}

TEST_F(Ksui2DMarkupTree, AnEmptyPageShowsTheCheckedRootAloneAndCaptionsAreNeverEdited) {
  Bind();
  // Item 0 means no item, so a page without markups still has to give a real root.
  ASSERT_NE(tree_->Root(), 0);
  EXPECT_EQ(State(tree_->Root()), 1);
  EXPECT_TRUE(Children(tree_->Root()).empty());
  EXPECT_FALSE(Items().Edit(tree_->Root(), 0));
}

TEST_F(Ksui2DMarkupTree, BoxesShowAndHideMarkupsAndTheRootAppliesToAllWithOneRefresh) {
  ks::ComPtr<IPlvMarkup> a = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvMarkup> b = host_.AddShape(0);
  Bind();
  const std::vector<TreeItem> nodes = Children(tree_->Root());
  ASSERT_EQ(nodes.size(), 2u);
  // Selected first, so that the later count of 0 shows a selection that was lost and not one that
  // never was.
  Items().SelectItem(nodes[1], true);
  Items().SetCellState(nodes[0], 0, 0);  // as a click does
  EXPECT_FALSE(Visible(a.Get()));
  EXPECT_TRUE(Visible(b.Get()));
  // Unchecking one node leaves its sibling's box and markup alone.
  EXPECT_EQ(State(nodes[1]), 1);
  EXPECT_EQ(Items().SelectCount(), 0);  // the viewer's UpdateMarkup unselects

  // The root's box is written through to both children: their markups are hidden and their own
  // boxes follow.
  Items().SetCellState(tree_->Root(), 0, 0);
  EXPECT_FALSE(Visible(a.Get()));
  EXPECT_FALSE(Visible(b.Get()));
  EXPECT_EQ(State(nodes[0]), 0);
  EXPECT_EQ(State(nodes[1]), 0);
  Items().SetCellState(tree_->Root(), 0, 1);
  EXPECT_TRUE(Visible(a.Get()) && Visible(b.Get()));

  // A markup hidden in the viewer unchecks its node.
  b->SetVisible(VARIANT_FALSE);
  // Nothing is bound or refreshed in between, so the box can only have followed the viewer's
  // event, which was handled before SetVisible returned.
  EXPECT_EQ(State(nodes[1]), 0);
}

TEST_F(Ksui2DMarkupTree, TheViewersEventsKeepTheNodesInStep) {
  ks::ComPtr<IPlvMarkup> a = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  Bind();
  // Created: appended, even when not editable.
  ks::ComPtr<IDispatch> made;
  // This only makes the markup; it joins the page with Add below. The gap lets the test make it
  // not editable before the viewer reports it. The XML is a temporary that lives until the whole
  // call has ended, so the view of it stays valid.
  ASSERT_EQ(Plover()->CreateMarkupXMLText(ks::Bstr(ks::wstring_view(MarkupXml(u"TextMarkup", u""))).Get(),
                                          made.Put()),
            S_OK);
  made.As<IPlvMarkup>()->SetEditable(VARIANT_FALSE);
  ASSERT_EQ(host_.Markups(1)->Add(ks::Variant(made.Get())), S_OK);
  ks::ComPtr<IPlvMarkup> b = made.As<IPlvMarkup>();
  std::vector<TreeItem> nodes = Children(tree_->Root());
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(Items().ItemData(nodes[1]), IdOf(b.Get()));
  // Its box disagrees with the drawing until the next rebuild, which drops it.
  Items().SetCellState(nodes[1], 0, 0);
  // The box is now unchecked, yet the markup, which is not editable, stays visible.
  EXPECT_TRUE(Visible(b.Get()));
  Bind();
  // The rebuild reads the page again and lists editable markups only, so of the two nodes just the
  // one for the line is left.
  EXPECT_EQ(Children(tree_->Root()).size(), 1u);

  // Selected in the viewer: the node is selected.
  VARIANT_BOOL done = VARIANT_FALSE;
  a->Select(VARIANT_TRUE, &done);
  // Read again because Bind rebuilt the tree, and the handles taken before it may no longer be
  // valid.
  nodes = Children(tree_->Root());
  // SelectedItem(0) needs a selected item, so the count is checked first and stops the test.
  ASSERT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), nodes[0]);
  // Deleted: the node goes.
  a->Delete(&done);
  EXPECT_TRUE(Children(tree_->Root()).empty());
}

TEST_F(Ksui2DMarkupTree, TheSelectionGoesToTheViewerBehindTheMarkupSelectionStyle) {
  ks::ComPtr<IPlvMarkup> a = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  Bind();
  const TreeItem node = Children(tree_->Root())[0];
  VARIANT_BOOL selected = VARIANT_FALSE;
  // With the style off the node is selected in the tree alone; the viewer is not told.
  Items().SelectItem(node, true);
  a->IsSelected(&selected);
  EXPECT_EQ(selected, VARIANT_FALSE);
  // Clears the selection so that selecting the same node again is a real change.
  Items().UnselectAll();
  // The tree is neither made anew nor bound again, so this switch takes effect on a living tree at
  // the next selection.
  settings().PutStyle(u"allowmarkupselection=1;");
  Items().SelectItem(node, true);
  a->IsSelected(&selected);
  EXPECT_EQ(selected, VARIANT_TRUE);
  Items().UnselectAll();
  Items().SelectItem(tree_->Root(), true);  // the root deselects everything
  a->IsSelected(&selected);
  EXPECT_EQ(selected, VARIANT_FALSE);
}

TEST_F(Ksui2DMarkupTree, MembersAndBindingNullKeepsTheNodesDead) {
  ks::ComPtr<IPlvMarkup> a = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  VARIANT_BOOL result = VARIANT_TRUE;
  // There must be a place for the result even when the command is a known one; a null is refused
  // before any viewer is bound.
  EXPECT_EQ(tree_->ExecuteCommand(CMD_2DMARKUP_DELETE, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(tree_->ExecuteCommand(static_cast<CMDID>(0), 0, &result), E_INVALIDARG);
  EXPECT_EQ(tree_->GetNodes(nullptr), E_INVALIDARG);
  // UpdateControl without a viewer does nothing; with one it picks markups.
  EXPECT_EQ(tree_->UpdateControl(), S_OK);
  Bind();
  // No node is selected, so the command succeeds as a call but reports through result that it
  // deleted nothing. The markup's visibility and the count of 1 below confirm it.
  EXPECT_EQ(tree_->ExecuteCommand(CMD_2DMARKUP_DELETE, 0, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_TRUE(Visible(a.Get()));
  EXPECT_EQ(host_.Markups(1).Get() != nullptr, true);
  LONG count = 0;
  host_.Markups(1)->get_Count(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tree_->UpdateControl(), S_OK);
  ks::ComPtr<IKsuiTreeNodes> nodes;
  EXPECT_EQ(tree_->GetNodes(nodes.Put()), S_OK);
  EXPECT_NE(nodes, nullptr);
  // Unbound: the nodes stay and their boxes change nothing.
  EXPECT_EQ(tree_->SetViewerControl(nullptr), S_OK);
  const TreeItem node = Children(tree_->Root())[0];
  // The box can still be changed, but with no viewer bound the change doesn't reach the markup,
  // which stays visible.
  Items().SetCellState(node, 0, 0);
  EXPECT_TRUE(Visible(a.Get()));
  // An object without IPlover unbinds too.
  EXPECT_EQ(tree_->SetViewerControl(static_cast<IOleObject*>(tree_.Get())), S_OK);
  EXPECT_EQ(tree_->Viewer(), nullptr);
}

TEST_F(Ksui2DMarkupTree, ABurstOfDeletionsFindsEachNodeByTheIndex) {
  std::vector<ks::ComPtr<IPlvMarkup>> markups;
  for (int i = 0; i < 50; ++i) markups.push_back(host_.AddMarkup(MarkupXml(u"LineMarkup", u"single", i, i)));
  Bind();
  VARIANT_BOOL done = VARIANT_FALSE;
  // Deletes the odd indexes from 49 down to 1, 25 of the 50, so that each deletion falls between
  // nodes that stay. A lookup that went by position instead of id would remove the wrong ones.
  for (int i = 49; i >= 0; i -= 2) markups[i]->Delete(&done);
  std::vector<LONG> left;
  for (TreeItem node : Children(tree_->Root())) left.push_back(static_cast<LONG>(Items().ItemData(node)));
  std::vector<LONG> expected;
  // The even indexes 0 to 48 remain, in their old order.
  for (int i = 0; i < 50; i += 2) expected.push_back(IdOf(markups[i].Get()));
  EXPECT_EQ(left, expected);
  // A removed node no longer answers its id.
  EXPECT_EQ(tree_->FindNode(IdOf(markups[49].Get()), ksui::Ksui2DMarkupTree::NodeScope::kRootChildren), 0);
}

// --- the markup tree's menus -----------------------------------------------

TEST_F(Ksui2DMarkupTreeMenus, ThePressAndReleaseRuleAndRunningMode) {
  host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  host_.AddShape(0);
  Bind();
  const std::vector<TreeItem> nodes = Children(tree_->Root());
  // Gives the selection a known place, so the split clicks below can be seen to leave it there.
  Items().SelectItem(nodes[0], true);
  // Pressed on the second node and released on the first. Neither row may take this as its click:
  // no menu opens and the selection stays.
  RightClick(nodes[1], nodes[0]);  // no menu opens
  EXPECT_TRUE(Popups().empty());
  ASSERT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), nodes[0]);
  // The left button follows the same rule, here released over the root.
  LeftPress(nodes[1], tree_->Root());
  EXPECT_EQ(Items().SelectedItem(0), nodes[0]);
  // Running mode: the node is selected, no menu opens.
  settings().put_RunningMode(VARIANT_TRUE);
  // Pressed and released on the same row, which outside running mode would open the menu.
  RightClick(nodes[1]);
  EXPECT_EQ(Items().SelectedItem(0), nodes[1]);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(Ksui2DMarkupTreeMenus, TheRootMenuTogglesAndDeletesAllAfterOneQuestion) {
  ks::ComPtr<IPlvMarkup> a = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvMarkup> b = host_.AddShape(1000);
  Bind();
  {
    // The script has to exist before the click, because RightClick doesn't return until the menu
    // and any question are closed. The block ends it, so its answers can't reach the next click.
    ks::ui::ModalScript script;
    script.ChooseMenuItem(32847);
    RightClick(tree_->Root());
  }
  // The popup's text dates from when the menu opened, before the command ran, so it still offers
  // to hide.
  EXPECT_TRUE(Shows("32847\tenabled\t&Hide All Markups")) << Popups().back();
  EXPECT_EQ(State(tree_->Root()), 0);
  EXPECT_FALSE(Visible(a.Get()) || Visible(b.Get()));
  {
    ks::ui::ModalScript script;
    // The answer no must leave both nodes in place. The menu of this click also shows that the
    // toggle's caption has turned to showing, as the step before hid everything.
    script.ChooseMenuItem(32849).AnswerMessageBox(IDNO);
    RightClick(tree_->Root());
  }
  EXPECT_TRUE(Shows("32847\tenabled\t&Show All Markups")) << Popups().back();
  EXPECT_EQ(Children(tree_->Root()).size(), 2u);
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(32849).AnswerMessageBox(IDYES);
    RightClick(tree_->Root());
    // Two markups are deleted, yet the user is asked once and not once for each.
    EXPECT_EQ(script.MessageBoxes().size(), 1u);  // one question only
  }
  EXPECT_TRUE(Children(tree_->Root()).empty());
  // Starts at -1 so that a call that sets nothing can't pass for an empty page.
  LONG count = -1;
  host_.Markups(1)->get_Count(&count);
  EXPECT_EQ(count, 0);
  // Nothing listed: delete all is disabled.
  {
    ks::ui::ModalScript script;
    // Picks no command; the click is made only to record how the menu looks.
    script.ChooseMenuItem(0);
    RightClick(tree_->Root());
  }
  EXPECT_TRUE(Shows("32849\tdisabled")) << Popups().back();
}

TEST_F(Ksui2DMarkupTreeMenus, AMarkupsMenuRunsItsCommandsAndRefreshesOnlyDrawnNodes) {
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvMarkup> distance = host_.AddMarkup(MarkupXml(u"MeasurementMarkup", u"distance"));
  Bind();
  std::vector<TreeItem> nodes = Children(tree_->Root());
  // Both names are changed behind the tree's back, so that a cell showing the new name must have
  // been refreshed by the menu command.
  line->SetChangerName(ks::Bstr(u"grace").Get());
  distance->SetChangerName(ks::Bstr(u"grace").Get());
  for (TreeItem node : nodes) {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(42827);  // send to back: handled by the menu
    RightClick(node);
  }
  EXPECT_EQ(Items().CellCaption(nodes[0], 1), u"grace");
  EXPECT_NE(Items().CellCaption(nodes[1], 1), u"grace");  // measurements keep their cells
  // The same handles in the same order: sending to back neither moves nor recreates nodes.
  EXPECT_EQ(Children(tree_->Root()), nodes);               // the order shows after a rebuild
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(298);  // delete at once
    RightClick(nodes[0]);
    // Unlike the root's delete all, deleting one markup from its menu asks nothing.
    EXPECT_TRUE(script.MessageBoxes().empty());
  }
  EXPECT_EQ(Children(tree_->Root()).size(), 1u);
}

// --- the overrides ---------------------------------------------------------

TEST_F(Ksui2DTreeOverrides, ClearingForgetsTheRootAndEveryItemIsAnsweredYes) {
  Bind();
  ASSERT_NE(tree_->Root(), 0);
  for (const VARIANT_BOOL flag : {VARIANT_TRUE, VARIANT_FALSE}) {
    // The root, no item at all and a number that belongs to no item get the same answer.
    for (const TreeItem item : {tree_->Root(), TreeItem{0}, TreeItem{12345}}) {
      VARIANT answer;
      // Preset to another type, so VT_BOOL below proves that the call filled in the answer.
      answer.vt = VT_I4;
      ASSERT_EQ(tree_->QueryItem(item, flag, ks::Variant(flag == VARIANT_TRUE), &answer), S_OK);
      EXPECT_EQ(answer.vt, VT_BOOL);
      EXPECT_EQ(answer.boolVal, VARIANT_TRUE);
    }
  }
  tree_->Clear();
  EXPECT_EQ(tree_->Root(), 0);
  EXPECT_EQ(Items().ItemCount(), 0);
  // Clearing a tree whose control is gone still forgets the root.
  Bind();
  tree_->Destroy();
  tree_->Clear();
  EXPECT_EQ(tree_->Root(), 0);
}

// --- the drawing tree ------------------------------------------------------

class DrawingTreeFixture {
 public:
  // A second layer in the drawing.
  static void AddLayer(IPlover* plover, IPlvDrawing* drawing, const char16_t* name) {
    ks::ComPtr<IKS_Layer> layer;
    ASSERT_EQ(plover->CreateLayer(layer.Put()), S_OK);
    layer->put_Name(ks::Bstr(name).Get());
    ks::ComPtr<IKS_PaperSpace> paper;
    // A drawing's layers are reached through its IKS_PaperSpace interface, here and in Layer.
    drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid());
    ks::ComPtr<IKS_Layers> layers;
    paper->get_Layers(layers.Put());
    ASSERT_EQ(layers->Add(ks::Variant(static_cast<IDispatch*>(layer.Get()))), S_OK);
  }
  // The index counts from 1. A new drawing already has one layer, so after one AddLayer the added
  // layer is number 2.
  static ks::ComPtr<IPlvLayer> Layer(IPlvDrawing* drawing, LONG index) {
    ks::ComPtr<IKS_PaperSpace> paper;
    drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid());
    ks::ComPtr<IKS_Layers> layers;
    paper->get_Layers(layers.Put());
    ks::ComPtr<IKS_Layer> layer;
    layers->get_Item(index, layer.Put());
    return layer.As<IPlvLayer>();
  }
  // For layers only; drawings and markups are asked through ksui_test::Visible. A call that sets
  // nothing counts as hidden.
  static bool Visible(IPlvLayer* layer) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    layer->GetVisible(&visible);
    return visible == VARIANT_TRUE;
  }
};

TEST_F(Ksui2DDrawingTree, TheRootIsThereUnboundAndDrawingsOfPageOneWithTwoOrMoreLayersShowThem) {
  // Checked before Bind: this tree has its root as soon as it is attached.
  ASSERT_NE(tree_->Root(), 0);
  EXPECT_EQ(Items().CellCaption(tree_->Root(), 0), u"Drawings");
  EXPECT_EQ(Items().CellImage(tree_->Root(), 0), 53);
  EXPECT_EQ(State(tree_->Root()), 1);
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  // Brings this drawing to two layers, the least for which layer nodes appear, while the first
  // keeps its single one.
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  host_.AddPage();
  // The third drawing is added with page two displayed and must be missing from the captions
  // below.
  ASSERT_EQ(Plover()->DisplayPageNumber(2), S_OK);
  host_.AddDrawing(u"Later");
  ASSERT_EQ(Plover()->DisplayPageNumber(1), S_OK);
  Bind();
  const TreeItem root = tree_->Root();
  EXPECT_EQ(Captions(root), (std::vector<ks::wstring>{u"Plan", u"Section"}));
  const std::vector<TreeItem> drawings = Children(root);
  EXPECT_EQ(Items().CellImage(drawings[0], 0), 54);
  EXPECT_EQ(Items().ItemData(drawings[0]), IdOf(one.Get()));
  EXPECT_TRUE(Children(drawings[0]).empty());  // one layer: no layer nodes
  ASSERT_EQ(Children(drawings[1]).size(), 2u);
  EXPECT_EQ(Captions(drawings[1])[1], u"Notes");
  EXPECT_EQ(Items().CellImage(Children(drawings[1])[0], 0), 55);
  EXPECT_TRUE(Items().IsExpanded(root));
  // One column as wide as the window less 6.
  ASSERT_EQ(tree_->Tree()->Columns().Count(), 1);
  EXPECT_EQ(tree_->Tree()->Columns().Column(0)->Caption(), u"Name");
  // SetUp places the control in a rectangle 300 wide, and 300 less 6 is 294.
  EXPECT_EQ(tree_->Tree()->Columns().Column(0)->Width(), 294);
}

TEST_F(Ksui2DDrawingTree, BoxesOfDrawingsLayersAndTheRoot) {
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  Bind();
  const std::vector<TreeItem> drawings = Children(tree_->Root());
  const std::vector<TreeItem> layers = Children(drawings[1]);
  // Node index 1 is layer number 2 in the drawing's collection, as children count from 0 and
  // layers from 1.
  Items().SetCellState(layers[1], 0, 0);
  EXPECT_FALSE(DrawingTreeFixture::Visible(DrawingTreeFixture::Layer(two.Get(), 2).Get()));
  // A layer's box doesn't act upwards: the drawing stays checked with one of its layers hidden.
  EXPECT_EQ(State(drawings[1]), 1);
  // The root reaches one level down: it hides the drawings and unchecks their boxes.
  Items().SetCellState(tree_->Root(), 0, 0);
  EXPECT_FALSE(Visible(one.Get()) || Visible(two.Get()));
  EXPECT_EQ(State(drawings[0]), 0);
  EXPECT_EQ(State(layers[0]), 1);  // layers keep their boxes
  // A single drawing can be shown again while the root's own box is still unchecked.
  Items().SetCellState(drawings[0], 0, 1);
  EXPECT_TRUE(Visible(one.Get()));
}

TEST_F(Ksui2DDrawingTree, TheViewersEventsAddRenameAndRemoveDrawingNodes) {
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  Bind();
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");  // DrawingAdded
  EXPECT_EQ(Captions(tree_->Root()).size(), 2u);
  two->SetName(ks::Bstr(u"Elevation").Get());  // DrawingRenamed: the name read from the drawing
  EXPECT_EQ(Captions(tree_->Root())[1], u"Elevation");
  two->SetVisible(VARIANT_FALSE);
  // Reads the visibility back into the box of this one node, found by the drawing's id.
  tree_->RefreshDrawingNode(IdOf(two.Get()));
  EXPECT_EQ(State(Children(tree_->Root())[1]), 0);
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(one->Delete(&done), S_OK);  // DrawingDeleted
  EXPECT_EQ(Captions(tree_->Root()), (std::vector<ks::wstring>{u"Elevation"}));
}

// The viewer answers a selected drawing with DrawingSelectionChange, which
// selects the drawing's node.
TEST_F(Ksui2DDrawingTree, ALayerNodeHandsItsOwnDrawingToTheViewer) {
  host_.AddDrawing(u"Plan");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  Bind();
  const TreeItem drawing = Children(tree_->Root())[1];
  const TreeItem layer = Children(drawing)[0];
  Items().SelectItem(layer, true);  // the style is off: nothing is selected
  ASSERT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), layer);
  // Both selections are cleared, the tree's and the viewer's, so the second half starts without
  // leftovers from the first.
  Items().UnselectAll();
  Plover()->DeselectAll();
  settings().PutStyle(u"allowdrawingselection=1;");
  Items().SelectItem(layer, true);
  ASSERT_EQ(Items().SelectCount(), 1);
  // The selection has moved from the layer to its parent, which shows that the drawing went to the
  // viewer and came back as an event.
  EXPECT_EQ(Items().SelectedItem(0), drawing);
}

TEST_F(Ksui2DDrawingTree, RenamingInPlaceBehindTheStyle) {
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  Bind();
  const TreeItem drawing = Children(tree_->Root())[0];
  EXPECT_FALSE(Items().Edit(drawing, 0));  // "allownamechanges" off by default
  // The old tree leaves the window first, then a new one is made with the style already in place,
  // since this test wants renaming allowed from the tree's creation on.
  site_->Detach();
  tree_ = ks::MakeComObject<ksui::Ksui2DDrawingTree>();
  settings().PutStyle(u"allownamechanges=1;");
  site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 300, 400});
  ASSERT_EQ(site_->Attach(static_cast<IOleObject*>(tree_.Get())), S_OK);
  Bind();
  const TreeItem node = Children(tree_->Root())[0];
  const TreeItem layer = Children(node)[1];
  struct Case {
    TreeItem item;
    const char16_t* typed;
  };
  // The order carries the check: the empty caption comes after "Plan B", so the name read at the
  // end shows whether the empty text was ignored. The root comes last; its editor opens too, but
  // no drawing is behind it to rename.
  for (const Case& c : {Case{node, u"Plan B"}, Case{layer, u"Remarks"}, Case{node, u""}, Case{tree_->Root(), u"X"}}) {
    ASSERT_TRUE(Items().Edit(c.item, 0));
    HWND editor = tree_->Tree()->EditorWindow();
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, c.typed);
    // Return goes straight to the editor window and ends the edit before the next case opens
    // another.
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
  }
  ks::Bstr name;
  two->GetName(name.Out());
  EXPECT_EQ(name.View(), u"Plan B");  // the empty caption renamed nothing
  EXPECT_EQ(Items().CellCaption(node, 0), u"Plan B");
  DrawingTreeFixture::Layer(two.Get(), 2)->GetName(name.Out());
  EXPECT_EQ(name.View(), u"Remarks");
  EXPECT_EQ(Captions(tree_->Root()).size(), 1u);
}

// --- the drawing tree's menus ------------------------------------------------

TEST_F(Ksui2DDrawingTreeMenus, RootMenuTogglesAndDeletesAllAfterOneQuestion) {
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  Bind();
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(32845);
    RightClick(tree_->Root());
  }
  // Recorded before the command ran, so the caption still offers to hide although both drawings
  // are hidden by now.
  EXPECT_TRUE(Shows("32845\tenabled\t&Hide All Drawings")) << Popups().back();
  EXPECT_FALSE(Visible(one.Get()) || Visible(two.Get()));
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(32846).AnswerMessageBox(IDNO);
    RightClick(tree_->Root());
  }
  // Answering no leaves both drawings listed.
  EXPECT_EQ(Children(tree_->Root()).size(), 2u);
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(32846).AnswerMessageBox(IDYES);
    RightClick(tree_->Root());
    // One question covers both drawings.
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
  }
  EXPECT_TRUE(Children(tree_->Root()).empty());
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(0);
    RightClick(tree_->Root());
  }
  EXPECT_TRUE(Shows("32846\tdisabled")) << Popups().back();
}

TEST_F(Ksui2DDrawingTreeMenus, LayerMenuDeletesItsNodeAtOnceAndShowsOnlyThisAmongSiblings) {
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  DrawingTreeFixture::AddLayer(Plover(), one.Get(), u"Notes");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  // Both drawings get two layers, so a command that reached beyond its own drawing would show up
  // in the other one.
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  Bind();
  const std::vector<TreeItem> drawings = Children(tree_->Root());
  std::vector<TreeItem> layersOne = Children(drawings[0]);
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(42934);
    // Show only this, on the second layer, hides the first layer of the same drawing and leaves
    // the second visible.
    RightClick(layersOne[1]);
  }
  EXPECT_FALSE(DrawingTreeFixture::Visible(DrawingTreeFixture::Layer(one.Get(), 1).Get()));
  EXPECT_TRUE(DrawingTreeFixture::Visible(DrawingTreeFixture::Layer(one.Get(), 2).Get()));
  EXPECT_TRUE(DrawingTreeFixture::Visible(DrawingTreeFixture::Layer(two.Get(), 1).Get()));  // others untouched
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(42876).AnswerMessageBox(IDYES);
    // Deletes the layer that was just hidden, after a yes; the drawing's layer nodes go from 2 to
    // 1.
    RightClick(layersOne[0]);
  }
  EXPECT_EQ(Children(drawings[0]).size(), 1u);
  // A drawing's delete waits for the viewer's DrawingDeleted; the root asks nothing.
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(42876).AnswerMessageBox(IDYES);
    RightClick(drawings[1]);
  }
  EXPECT_EQ(Children(tree_->Root()).size(), 1u);
  // Leaves the root as the only selected item, so DeleteSelected has nothing else to work on.
  Items().UnselectAll();
  Items().SelectItem(tree_->Root(), true);
  {
    // Nothing is scripted here; the object is there to count message boxes, and none may appear.
    ks::ui::ModalScript script;
    tree_->DeleteSelected();
    EXPECT_TRUE(script.MessageBoxes().empty());
  }
  EXPECT_EQ(Children(tree_->Root()).size(), 1u);
}

TEST_F(Ksui2DDrawingTreeMenus, ShowOnlyThisOnADrawingAndRunningMode) {
  ks::ComPtr<IPlvDrawing> one = host_.AddDrawing(u"Plan");
  ks::ComPtr<IPlvDrawing> two = host_.AddDrawing(u"Section");
  DrawingTreeFixture::AddLayer(Plover(), two.Get(), u"Notes");
  Bind();
  const std::vector<TreeItem> drawings = Children(tree_->Root());
  {
    ks::ui::ModalScript script;
    script.ChooseMenuItem(42934);
    // Run on a layer, show only this must not hide other drawings, which the last line of the test
    // confirms for both.
    RightClick(Children(drawings[1])[0]);
  }
  // The earlier click has already recorded a popup, so running mode is checked by the number
  // staying the same and not by an empty list.
  const size_t shown = Popups().size();
  settings().put_RunningMode(VARIANT_TRUE);
  RightClick(drawings[0]);
  EXPECT_EQ(Popups().size(), shown);
  EXPECT_EQ(Items().SelectedItem(0), drawings[0]);
  EXPECT_TRUE(Visible(one.Get()) && Visible(two.Get()));
}

}  // namespace
