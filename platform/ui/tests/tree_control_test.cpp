// Our tree control: handles and walks, removal and its events, update
// brackets, lazy children, paths, check states, hit areas, mouse and key
// input, the cell editor, the drag inside the control, and its paint.
#include "platform/ui/tree_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/tests/control_test_parent.h"

namespace {

using ks::ui::TreeItem;

// Cuts each UTF-16 unit down to one char. That suits the plain ASCII captions used here and lets
// them be compared and printed as std::string.
std::string Narrow(const ks::wstring& text) { return std::string(text.begin(), text.end()); }

// Records every event as a line; answers as the test sets.
struct Recorder : ks::ui::TreeEvents {
  // Set by the fixture before the sink is attached, since Name and several handlers read through
  // it. The recorder does not own it.
  ks::ui::TreeItems* items = nullptr;
  std::vector<std::string> heard;
  bool refuseEdit = false;
  // The two drag answers: the first is given out in StartDrag, the second at each DragOver.
  // Setting one of them to none refuses the drag at that stage.
  long allowEffects = ks::ui::kTreeDropMove;
  long overEffect = ks::ui::kTreeDropMove;
  std::vector<TreeItem> loadUnder;  // ExpandItem adds a child "loaded" under these

  // Looks the caption up while the event runs, so the line holds the name the item has at that
  // moment.
  std::string Name(TreeItem item) { return Narrow(items->CellCaption(item, 0)); }
  void MouseDown(short button, short shift, long, long) override {
    heard.push_back("down " + std::to_string(button) + " " + std::to_string(shift));
  }
  void MouseUp(short button, short, long, long) override { heard.push_back("up " + std::to_string(button)); }
  void DblClick(short, long, long) override { heard.push_back("dblclick"); }
  void CellStateChanged(TreeItem item, int column) override {
    heard.push_back("state " + Name(item) + " " + std::to_string(column) + "=" +
                    std::to_string(items->CellState(item, column)));
  }
  void SelectionChanged() override { heard.push_back("selection " + std::to_string(items->SelectCount())); }
  // Puts two bytes under format 77. DragOver then reports whether the format is there and Drop how
  // many bytes came through, which shows that one data object travels through the whole drag.
  void StartDrag(ks::ui::TreeDragData& data, long& allowed) override {
    heard.push_back("startdrag");
    data.SetData(77, {1, 2});
    allowed = allowEffects;
  }
  void DragOver(ks::ui::TreeDragData& data, long& effect, short, short, long, long, short) override {
    heard.push_back("dragover " + std::to_string(data.GetFormat(77)));
    effect = overEffect;
  }
  void Drop(ks::ui::TreeDragData& data, long&, short, short, long x, long y) override {
    heard.push_back("drop " + std::to_string(data.GetData(77).size()) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void BeforeEdit(TreeItem item, int, bool& cancel) override {
    heard.push_back("beforeedit " + Name(item));
    cancel = refuseEdit;
  }
  void AfterEdit(TreeItem item, int column, const ks::wstring& caption) override {
    heard.push_back("afteredit " + Name(item) + " " + std::to_string(column) + " " + Narrow(caption));
  }
  // Reads caption and data from inside the event, so the item must still answer while its removal
  // is being told.
  void ItemRemoved(TreeItem item) override {
    heard.push_back("removed " + Name(item) + " data " + std::to_string(items->ItemData(item)));
  }
  // Notes the event first and then may insert a child, which changes the tree in the middle of the
  // expansion. This is how lazy loading is played through.
  void ExpandItem(TreeItem item) override {
    heard.push_back("expand " + Name(item));
    if (std::find(loadUnder.begin(), loadUnder.end(), item) != loadUnder.end()) items->InsertItem(item, 0, u"loaded");
  }
};

// Each test gets a fresh tree of 300 by 200 pixels, and the positions and row counts in the tests
// rest on that size.
class TreeControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = control_test::MakeParent();
    window = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    tree = ks::ui::TreeControlOf(window);
    ASSERT_NE(tree, nullptr);
    // A plain pointer that keeps no share of the items, so it is for use while the window lives.
    // ItemsKeptPastTheWindowAnswerNothing takes the shared pointer instead.
    items = tree->Items().get();
    // The sink gets its items before it is attached, so that the first event can already be named.
    sink.items = items;
    tree->SetEvents(&sink);
  }
  // The tree goes with its parent here, while the sink, a member of the fixture, is still there
  // for events raised on the way out.
  void TearDown() override { DestroyWindow(parent); }

  // Root > A (A1, A2 > A2x), B
  void Build() {
    // The data numbers spell out the place in the tree: 12 is the second child of item 1, and 121
    // the first child of 12. Root has 0. With all expanded, the rows run Root, A, A1, A2, A2x, B,
    // the same as the order of insertion.
    root = items->AddItem(u"Root");
    a = items->InsertItem(root, 1, u"A");
    a1 = items->InsertItem(a, 11, u"A1");
    a2 = items->InsertItem(a, 12, u"A2");
    a2x = items->InsertItem(a2, 121, u"A2x");
    b = items->InsertItem(root, 2, u"B");
    for (TreeItem item : {root, a, a1, a2, a2x, b}) {
      items->SetCellHasCheckBox(item, 0, true);
      items->ExpandItem(item, true);
    }
    // Building raises events of its own, and tests compare the whole list, so it starts empty.
    sink.heard.clear();
  }
  // The first captions of the rows from top to bottom. Items under a collapsed parent have no row
  // and so are missing here.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const ks::ui::TreeRow& row : tree->Rows()) names.push_back(Narrow(row.captions[0]));
    return names;
  }
  // The vertical middle of the item's row. The usual x of 80 lies past the check box of the rows
  // clicked with it: for A1, two levels deep, the box ends at 64.
  POINT Centre(TreeItem item, int x = 80) {
    const RECT r = tree->RowRect(item);
    return POINT{x, (r.top + r.bottom) / 2};
  }
  // `keys` adds modifier flags to both messages, while the left button's own flag goes with the
  // press alone, as it is up again at the release.
  void Click(TreeItem item, int x = 80, WPARAM keys = 0) {
    const POINT at = Centre(item, x);
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON | keys);
    ks::ui::PostMouse(window, WM_LBUTTONUP, at.x, at.y, keys);
    control_test::Pump();
  }
  // Kept in the order in which the control numbers the selected items; it is not sorted, and tests
  // rely on that order.
  std::vector<TreeItem> Selection() {
    std::vector<TreeItem> out;
    for (int i = 0; i < items->SelectCount(); ++i) out.push_back(items->SelectedItem(i));
    return out;
  }

  HWND parent = nullptr, window = nullptr;
  ks::ui::TreeControl* tree = nullptr;
  ks::ui::TreeItems* items = nullptr;
  Recorder sink;
  TreeItem root = 0, a = 0, a1 = 0, a2 = 0, a2x = 0, b = 0;
};

TEST_F(TreeControlTest, WalksFromTheTopLevelAndHandlesAreNeverReused) {
  Build();
  // Handle 0 has two uses: as an argument it names the top level, and as an answer it says that
  // there is no such item.
  EXPECT_EQ(items->ItemChild(0), root);
  EXPECT_EQ(items->ChildCount(0), 1);
  EXPECT_EQ(items->ItemChild(root), a);
  EXPECT_EQ(items->NextSiblingItem(a), b);
  EXPECT_EQ(items->NextSiblingItem(b), 0);
  EXPECT_EQ(items->ItemParent(a2x), a2);
  EXPECT_EQ(items->ItemParent(root), 0);
  EXPECT_EQ(items->ChildCount(a), 2);
  EXPECT_EQ(items->ItemCount(), 6);
  EXPECT_EQ(items->ItemByIndex(3), a2);  // insertion order
  EXPECT_EQ(items->ItemByIndex(6), 0);

  // A pointer-sized value survives whole.
  const intptr_t wide = static_cast<intptr_t>(0x7123456789ABCDEFll);
  items->SetItemData(b, wide);
  EXPECT_EQ(items->ItemData(b), wide);

  // The child A2x goes too. Indexes close up, so B moves from 5 to 3, while handles stay as they
  // are and a removed one reads as 0.
  ASSERT_TRUE(items->RemoveItem(a2));
  EXPECT_FALSE(items->IsItem(a2x));
  EXPECT_EQ(items->ItemByIndex(3), b);
  EXPECT_EQ(items->ItemData(a2), 0);
  // New handles are greater than those given before, even after RemoveAllItems. A stale handle
  // kept by a caller therefore cannot come to mean another item.
  const TreeItem again = items->InsertItem(a, 0, u"A3");
  EXPECT_GT(again, b);
  items->RemoveAllItems();
  EXPECT_EQ(items->ItemCount(), 0);
  EXPECT_GT(items->AddItem(u"New"), again);
  EXPECT_EQ(items->InsertItem(a, 0, u"under a removed item"), 0);
}

TEST_F(TreeControlTest, RemovalRaisesItemRemovedChildrenFirstWithTheirData) {
  Build();
  // Selects an item deep inside the branch to be removed, so that the removal has to change the
  // selection as well.
  items->SelectItem(a2x, true);
  sink.heard.clear();
  items->RemoveItem(a);
  // Children are told before their parent, so a handler can release what belongs to a child while
  // the parent is still there. The selection is told once, after the last removal, and not per
  // item.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"removed A1 data 11", "removed A2x data 121", "removed A2 data 12",
                                                  "removed A data 1", "selection 0"}));
  sink.heard.clear();
  items->RemoveAllItems();
  // Same order for the rest. No selection line follows this time, as nothing was selected.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"removed B data 2", "removed Root data 0"}));
}

TEST_F(TreeControlTest, UpdateBracketsNestAndEventsStillArrive) {
  Build();
  // Paints what is pending, so the update region is empty and what GetUpdateRect finds later stems
  // from the bracketed writes.
  UpdateWindow(window);
  tree->BeginUpdate();
  tree->BeginUpdate();
  items->SetCellState(a, 0, 1);
  items->SetCellCaption(b, 0, u"Bee");
  // Closes the inner of two brackets, which leaves one open.
  tree->EndUpdate();
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));  // still inside the outer bracket
  tree->EndUpdate();
  EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  // The bracket holds back the painting but not the events. The new caption raises none, so the
  // state change stands alone.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"state A 0=1"}));
  tree->EndUpdate();  // an unmatched end changes nothing
  EXPECT_FALSE(tree->Updating());
}

// A write that changes only what a row shows still queues its paint.
TEST_F(TreeControlTest, EachCellWriteQueuesAPaint) {
  Build();
  // Each write really changes something that Build left: states are 0, the boxes are there,
  // nothing is selected and all items are enabled.
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"state", [&] { items->SetCellState(a, 0, 1); }},
      {"caption", [&] { items->SetCellCaption(b, 1, u"second"); }},
      {"image", [&] { items->SetCellImage(a1, 0, 2); }},
      {"bold", [&] { items->SetCellBold(a2, 0, true); }},
      {"check box", [&] { items->SetCellHasCheckBox(b, 0, false); }},
      {"enabled", [&] { items->SetItemEnabled(a2x, false); }},
      {"selection", [&] { items->SelectItem(root, true); }},
  };
  for (const auto& [name, write] : writes) {
    // Empties the update region and checks that it is empty, so the region found after the write
    // is due to this write and not to an earlier one.
    UpdateWindow(window);
    RECT dirty{};
    ASSERT_FALSE(GetUpdateRect(window, &dirty, FALSE)) << name;
    write();
    EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE)) << name;
  }
}

TEST_F(TreeControlTest, ExpandingAnItemNotYetLoadedLetsTheHandlerAddItsChildren) {
  const TreeItem part = items->AddItem(u"Part");
  // Says that there are children without adding one. The row then carries notLoaded, and the first
  // expansion asks the handler for them.
  items->SetItemHasChildren(part, true);
  sink.loadUnder = {part};
  ASSERT_EQ(tree->Rows().size(), 1u);
  EXPECT_TRUE(tree->Rows()[0].notLoaded);
  // A press on the expander opens it: the handler runs before the children show.
  Click(part, ks::ui::kTreeIndent / 2);
  // The press itself is told before the expansion it causes.
  EXPECT_EQ(sink.heard.front(), "down 1 0");
  EXPECT_EQ(sink.heard[1], "expand Part");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Part", "loaded"}));
  // With a real child in place the mark is gone. The second press on the expander folds the item
  // again.
  EXPECT_FALSE(tree->Rows()[0].notLoaded);
  Click(part, ks::ui::kTreeIndent / 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Part"}));
}

TEST_F(TreeControlTest, PathsFindItemsAndMovesCarryTheSubtree) {
  Build();
  // The first captions from the top level down, joined by backslashes.
  EXPECT_EQ(Narrow(items->FullPath(a2x)), "Root\\A\\A2\\A2x");
  EXPECT_EQ(Narrow(items->FullPath(root)), "Root");
  // A path must begin at the top level: "A" alone finds nothing, although such an item exists
  // under Root. An unknown last part and an empty path give 0 too.
  for (const auto& [path, expected] : std::vector<std::pair<ks::wstring, TreeItem>>{
           {u"Root\\A\\A2\\A2x", a2x}, {u"Root", root}, {u"Root\\B", b}, {u"Root\\C", 0}, {u"A", 0}, {u"", 0}})
    EXPECT_EQ(items->FindPath(path), expected) << Narrow(path);
  EXPECT_EQ(items->FindItem(u"A2", 0), a2);
  EXPECT_EQ(items->FindItem(u"A2", 1), 0);

  // A2x lies below A, so this move would close a ring and cut the branch off from the top level.
  // It is refused.
  EXPECT_FALSE(items->SetParent(a, a2x));  // into its own subtree
  // A2x comes along without a call of its own, as its new path shows, and A is left with A1.
  EXPECT_TRUE(items->SetParent(a2, b));
  EXPECT_EQ(Narrow(items->FullPath(a2x)), "Root\\B\\A2\\A2x");
  EXPECT_EQ(items->ChildCount(a), 1);
  // Parent 0 makes B a top-level item, placed after Root.
  EXPECT_TRUE(items->SetParent(b, 0));
  EXPECT_EQ(items->ItemChild(0), root);
  EXPECT_EQ(items->NextSiblingItem(root), b);
}

TEST_F(TreeControlTest, CodeChangesRaiseTheEventsOfTheUsers) {
  Build();
  items->SetCellState(a, 0, 2);
  items->SetCellState(a, 0, 2);  // no change, no event
  items->SetCellState(a, 0, 7);  // clamped to 2: no change
  // SelectItem adds to the selection or takes from it and does not replace it: the counts go 1, 2
  // and back to 1.
  items->SelectItem(b, true);
  items->SelectItem(a1, true);
  items->SelectItem(b, false);
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"state A 0=2", "selection 1", "selection 2", "selection 1"}));
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{a1}));
  EXPECT_TRUE(items->CellSelectable(a, 0));  // yes unless set
  EXPECT_TRUE(items->ItemEnabled(a));
  EXPECT_EQ(std::string(Narrow(tree->Version())), "1.0.5.5 UNICODE");
}

TEST_F(TreeControlTest, HitTestNamesTheItemColumnAndArea) {
  Build();
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 4, 4);
  tree->SetImageList(images);
  // A alone gets a picture. A1 has none, and its caption moves up into the room where the picture
  // would be.
  items->SetCellImage(a, 0, 0);
  tree->Columns().Add(u"Name");
  tree->Columns().Add(u"Size");
  // Column 0 ends at 200, so the probe at 220 falls into column 1.
  tree->Columns().Column(0)->SetWidth(200);
  items->SetCellCaption(a, 1, u"12");
  const int y = Centre(a).y;
  // A at depth 1: indent 0..16, expander 16..32, check box 32..48, picture 48..64; A1 one deeper.
  struct Case {
    int x, y;
    TreeItem item;
    int column;
    uint32_t area;
  };
  // A1 is one level deeper: indent 0 to 32, expander room 32 to 48, check box 48 to 64, caption
  // from 64. Its probe at 40 lies in the expander's room, but a leaf has none, so the answer is
  // the indent. Outside the rows, in the header at y 5 or below the last row at 195, the item is 0
  // and the column -1.
  for (const Case& c : {Case{5, y, a, 0, ks::ui::kTreeHitIndent}, Case{20, y, a, 0, ks::ui::kTreeHitExpander},
                        Case{40, y, a, 0, ks::ui::kTreeHitCheckBox}, Case{50, y, a, 0, ks::ui::kTreeHitPicture},
                        Case{120, y, a, 0, ks::ui::kTreeHitCaption}, Case{220, y, a, 1, ks::ui::kTreeHitCaption},
                        Case{40, Centre(a1).y, a1, 0, ks::ui::kTreeHitIndent},  // no children: no expander
                        Case{70, Centre(a1).y, a1, 0, ks::ui::kTreeHitCaption},  // no picture
                        Case{50, 5, 0, -1, ks::ui::kTreeHitNone},               // the header
                        Case{50, 195, 0, -1, ks::ui::kTreeHitNone}}) {
    const ks::ui::TreeHit hit = tree->HitTest(c.x, c.y);
    EXPECT_EQ(hit.item, c.item) << c.x << "," << c.y;
    EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
  }
  EXPECT_EQ(ks::ui::kTreeHitCheckBox & 0x24, 0x24u);
  EXPECT_EQ(ks::ui::kTreeHitExpander, 0x01u);
  ImageList_Destroy(images);
}

TEST_F(TreeControlTest, ClicksSelectWithCtrlAndShiftAndSpaceTogglesTheFocusedBox) {
  Build();
  Click(a1);
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{a1}));
  // Ctrl is posted as a key as well as set in the mouse flags, so both ways of asking for it agree
  // while the clicks are handled.
  ks::ui::PostKeyDown(window, VK_CONTROL);
  Click(b, 80, MK_CONTROL);
  Click(root, 80, MK_CONTROL);
  ks::ui::PostKeyUp(window, VK_CONTROL);
  control_test::Pump();
  // These come in the order of the clicks, not of the rows, where Root would be first.
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{a1, b, root}));
  // A plain click replaces the selection and sets the row from which the Shift click then
  // stretches, here upwards.
  Click(a2);
  ks::ui::PostKeyDown(window, VK_SHIFT);
  Click(a, 80, MK_SHIFT);
  ks::ui::PostKeyUp(window, VK_SHIFT);
  control_test::Pump();
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{a, a1, a2}));  // rows from A to A2
  // A click on the check box toggles it and leaves the selection.
  Click(b, 40);
  // The box of B, at depth 1, spans 32 to 48, so the click at 40 hit it. The three selected rows
  // stay as they were.
  EXPECT_EQ(items->CellState(b, 0), 1);
  EXPECT_EQ(Selection().size(), 3u);
  Click(b);
  // The click on the caption gave B the focus, and Space takes its box from 1 back to 0.
  ks::ui::PostKey(window, VK_SPACE);
  control_test::Pump();
  EXPECT_EQ(items->CellState(b, 0), 0);
  // Up goes to the row above B, which is A2x and not its sibling A, and the selection moves along
  // with the focus.
  ks::ui::PostKey(window, VK_UP);
  ks::ui::PostKey(window, VK_SPACE);
  control_test::Pump();
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{a2x}));
  EXPECT_EQ(items->CellState(a2x, 0), 1);
  EXPECT_NE(std::find(sink.heard.begin(), sink.heard.end(), "state A2x 0=1"), sink.heard.end());
}

TEST_F(TreeControlTest, TheCellEditorCommitsOnReturnCancelsOnEscapeAndOpensOnce) {
  Build();
  EXPECT_FALSE(items->Edit(a, 0));  // editing not allowed yet
  tree->SetAllowEdit(true);
  ASSERT_TRUE(items->Edit(a, 0));
  EXPECT_FALSE(items->Edit(b, 0));  // one editor at a time
  HWND editor = tree->EditorWindow();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(GetFocus(), editor);
  // The typed text replaces the old caption instead of being added to it: the event below carries
  // "Axle" and not "AAxle".
  ks::ui::PostChars(editor, u"Axle");
  ks::ui::PostKey(editor, VK_RETURN);
  control_test::Pump();
  EXPECT_EQ(tree->EditorWindow(), nullptr);
  EXPECT_FALSE(IsWindow(editor));
  ASSERT_TRUE(items->Edit(b, 0));
  ks::ui::PostChars(nullptr, u"Gone");
  ks::ui::PostKey(nullptr, VK_ESCAPE);
  control_test::Pump();
  // The handler now turns the edit down, so Edit answers false although editing is allowed and no
  // editor is open.
  sink.refuseEdit = true;
  EXPECT_FALSE(items->Edit(a1, 0));
  // No "afteredit B", as Escape drops the text. The attempts made before editing was allowed and
  // while another editor was open did not even reach BeforeEdit.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"beforeedit A", "afteredit A 0 Axle", "beforeedit B",
                                                  "beforeedit A1"}));
}

TEST_F(TreeControlTest, ADragOfSelectedRowsPastFourPixelsRaisesStartOverAndDrop) {
  Build();
  items->SelectItem(a1, true);
  items->SelectItem(b, true);
  sink.heard.clear();
  // Both points are taken before the mouse goes down. The press lands on a row that is already
  // selected, as the drag carries the selection.
  const POINT from = Centre(a1), to = Centre(root);
  ks::ui::PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_MOUSEMOVE, from.x + 3, from.y, MK_LBUTTON);  // within the threshold
  // This single move crosses the threshold, so it starts the drag and also reports the first
  // DragOver at the new place.
  ks::ui::PostMouse(window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_LBUTTONUP, to.x, to.y, 0);
  control_test::Pump();
  // "dragover 1" says that format 77 was found, and "drop 2" that both bytes arrived. The short
  // move left no line, and the drop comes before the release is told.
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"down 1 0", "startdrag", "dragover 1",
                                                  "drop 2 at " + std::to_string(to.x) + "," + std::to_string(to.y),
                                                  "up 1"}));
  EXPECT_EQ(Selection().size(), 2u);  // a drag keeps the selection

  // Refused while over: no drop. Without an allowed effect: no drag at all.
  for (long allow : {ks::ui::kTreeDropMove, ks::ui::kTreeDropNone}) {
    sink.allowEffects = allow;
    sink.overEffect = ks::ui::kTreeDropNone;
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, 150, 190, MK_LBUTTON);  // below the rows: no double click next
    ks::ui::PostMouse(window, WM_LBUTTONUP, 150, 190, 0);
    control_test::Pump();
    sink.heard.clear();
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    ks::ui::PostMouse(window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    ks::ui::PostMouse(window, WM_LBUTTONUP, to.x, to.y, 0);
    control_test::Pump();
    // If the move is allowed but refused under the pointer, DragOver is heard and Drop is not. If
    // nothing is allowed, the drag ends right after StartDrag; the release is told in both cases.
    if (allow)
      EXPECT_EQ(sink.heard, (std::vector<std::string>{"down 1 0", "startdrag", "dragover 1", "up 1"}));
    else
      EXPECT_EQ(sink.heard, (std::vector<std::string>{"down 1 0", "startdrag", "up 1"}));
  }
  // A press on a selected row without a drag makes it the selection alone.
  Click(b);
  EXPECT_EQ(Selection(), (std::vector<TreeItem>{b}));
}

TEST_F(TreeControlTest, PaintsTheSelectedRowAndTheCheckPictures) {
  Build();
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 4, 4);
  HDC screen = GetDC(nullptr);
  // Makes three plain pictures of 16 by 16 pixels. The order of the colours fixes their indexes:
  // red 0, blue 1, green 2.
  for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)}) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 16, 16};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    // The bitmap has to be out of the memory context before it is added, as a bitmap should not be
    // selected anywhere at that time. The list then copies it, so the original can be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    ImageList_Add(images, bitmap, nullptr);
    DeleteObject(bitmap);
  }
  ReleaseDC(nullptr, screen);
  tree->SetImageList(images);
  // State n shows picture n, so the colour of a box tells its state.
  for (int state = 0; state < 3; ++state) tree->SetCheckPicture(state, state);
  items->SetCellState(a, 0, 1);
  items->SetCellState(b, 0, 2);
  SetFocus(window);
  items->SelectItem(a1, true);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  // The probes hit the middle of the boxes: x 24 for the box at 16 to 32, and x 40 for those one
  // level deeper at 32 to 48.
  EXPECT_EQ(GetPixel(dc, 24, Centre(root).y), RGB(255, 0, 0));  // state 0: picture 0 (depth 0: at 16..32)
  EXPECT_EQ(GetPixel(dc, 40, Centre(a).y), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 40, Centre(b).y), RGB(0, 160, 0));
  // At x 250 there is no caption, so this reads the row's ground: the selection fills the row's
  // width and not just the text.
  EXPECT_EQ(GetPixel(dc, 250, Centre(a1).y), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 250, Centre(a2).y), GetSysColor(COLOR_WINDOW));
  ReleaseDC(window, dc);
  ImageList_Destroy(images);
}

TEST_F(TreeControlTest, AHundredThousandItemsScrollAndGoAway) {
  // One bracket around the whole build, so the hundred thousand inserts do not each ask for a
  // paint.
  tree->BeginUpdate();
  const TreeItem top = items->AddItem(u"Top");
  for (int i = 0; i < 100000; ++i) items->InsertItem(top, i, u"item");
  items->ExpandItem(top, true);
  tree->EndUpdate();
  EXPECT_EQ(items->ItemCount(), 100001);
  // Top takes index 0, so the child with data i is at index i + 1.
  EXPECT_EQ(items->ItemData(items->ItemByIndex(50001)), 50000);
  tree->ScrollToRow(50000);
  EXPECT_EQ(tree->TopRow(), 50000);
  // Without columns there is no header, so y 5 is already in the first row shown. Row 0 is Top,
  // which makes row 50000 the child with data 49999.
  const ks::ui::TreeHit hit = tree->HitTest(100, 5);
  EXPECT_EQ(items->ItemData(hit.item), 49999);
  // A negative turn scrolls down. Two notches of three rows each lead from 50000 to 50006. The
  // amount goes into the high word as a WORD, which keeps the sign bits.
  PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
  control_test::Pump();
  EXPECT_EQ(tree->TopRow(), 50006);
  items->RemoveAllItems();
  // With the rows gone the scroll position falls back to 0 and does not stay beyond the end.
  EXPECT_EQ(tree->Rows().size(), 0u);
  EXPECT_EQ(tree->TopRow(), 0);
}

TEST_F(TreeControlTest, ItemsKeptPastTheWindowAnswerNothing) {
  Build();
  // This share keeps the object itself alive after the window is gone. The calls that follow then
  // reach an object that is detached, not one that is freed.
  std::shared_ptr<ks::ui::TreeItems> kept = tree->Items();
  DestroyWindow(window);
  EXPECT_FALSE(kept->Attached());
  EXPECT_EQ(kept->ItemCount(), 0);
  EXPECT_EQ(kept->ItemChild(0), 0);
  // Writes are turned down as quietly as reads: adding gives handle 0, and the state change below
  // has no effect that a caller would have to catch.
  EXPECT_EQ(kept->AddItem(u"late"), 0);
  kept->SetCellState(a, 0, 1);
  // Neither a destroyed window nor one of another class has a tree to give.
  EXPECT_EQ(ks::ui::TreeControlOf(window), nullptr);
  EXPECT_EQ(ks::ui::TreeControlOf(parent), nullptr);
}

// The bars on a plain window: the position kept inside the range, a range
// within one page hides the bar unless told to keep it, bad calls refused.
TEST(ScrollBars, SetScrollInfoClampsShowsAndHidesAsTheRangeAsks) {
  HWND parent = control_test::MakeParent();
  HWND plain = CreateWindowExW(0, u"Static", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr,
                               nullptr, nullptr);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(plain, SB_VERT, &info));  // never set
  struct Case {
    int min, max;
    UINT page;
    int pos;
    UINT extra;
    int wantPos;
    bool shown;
  };
  // The greatest position is max - page + 1, so with 0 to 99 and a page of 10 it is 90, and 95
  // comes back as 90. A page of 0 allows the maximum itself: 30 becomes 20. A range of 0 to 9 fits
  // in one page of 10, which leaves 0 as the sole position and hides the bar, unless
  // SIF_DISABLENOSCROLL keeps it.
  const Case cases[] = {
      {0, 99, 10, 50, 0, 50, true},    {0, 99, 10, 95, 0, 90, true},  {0, 99, 10, -4, 0, 0, true},
      {0, 9, 10, 3, 0, 0, false},      {0, 9, 10, 3, SIF_DISABLENOSCROLL, 0, true},
      {5, 20, 0, 30, 0, 20, true},
  };
  for (const Case& c : cases) {
    SCROLLINFO set{sizeof set, SIF_RANGE | SIF_PAGE | SIF_POS | c.extra, c.min, c.max, c.page, c.pos, 0};
    // The answer is the position after clamping, not the one asked for.
    EXPECT_EQ(SetScrollInfo(plain, SB_VERT, &set, TRUE), c.wantPos) << c.max << " " << c.pos;
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), c.wantPos);
    // Whether a bar shows can be read from the window style, and a bar that shows takes its width
    // from the client area.
    EXPECT_EQ((GetWindowLongPtrW(plain, GWL_STYLE) & WS_VSCROLL) != 0, c.shown) << c.max << " " << c.extra;
    EXPECT_EQ(ks::ui::ScrollBarsClientRect(plain).right, c.shown ? 100 - ks::ui::kScrollBarSize : 100);
  }
  // The size field is 4 bytes short, so the record is refused and 0 comes back. The 7 in the next
  // call names no bar, and the null window after it has none.
  SCROLLINFO bad{sizeof bad - 4, SIF_POS, 0, 0, 0, 7, 0};
  EXPECT_EQ(SetScrollInfo(plain, SB_VERT, &bad, TRUE), 0);
  EXPECT_EQ(SetScrollInfo(plain, 7, &info, TRUE), 0);
  EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, &info));
  DestroyWindow(parent);
}

class ScrollBarsOfTheTree : public TreeControlTest {
 protected:
  // A top item with `count` children, all shown.
  void Fill(int count) {
    const TreeItem top = items->AddItem(u"Top");
    for (int i = 0; i < count; ++i) items->InsertItem(top, i, u"item");
    items->ExpandItem(top, true);
  }
  // Presses in window coordinates. The bars take the same mouse messages as the rows, so this one
  // helper serves the arrows, the track and the thumb.
  void Press(POINT at) {
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    ks::ui::PostMouse(window, WM_LBUTTONUP, at.x, at.y);
    control_test::Pump();
  }
  bool Shows(DWORD bar) { return (GetWindowLongPtrW(window, GWL_STYLE) & bar) != 0; }
};

TEST_F(ScrollBarsOfTheTree, ShowOnlyWhileTheRowsOrTheColumnsDoNotFit) {
  Build();  // six rows in 200 pixels
  EXPECT_FALSE(Shows(WS_VSCROLL));
  EXPECT_FALSE(Shows(WS_HSCROLL));
  Fill(20);
  ASSERT_TRUE(Shows(WS_VSCROLL));
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
  // Fill adds Top and 20 children to the six rows. The range counts from 0, so 27 rows end at 26,
  // and the page is the 11 rows that fit in full.
  EXPECT_EQ(info.nMax, 26);  // 27 rows
  EXPECT_EQ(info.nPage, 11u);
  EXPECT_EQ(tree->ContentRect().right, 300 - ks::ui::kScrollBarSize);
  EXPECT_EQ(tree->RowRect(root).right, 300 - ks::ui::kScrollBarSize);

  tree->Columns().Add(u"Name");
  tree->Columns().Add(u"Kind");
  tree->Columns().Column(0)->SetWidth(200);
  tree->Columns().Column(1)->SetWidth(200);
  ASSERT_TRUE(Shows(WS_HSCROLL));
  ASSERT_TRUE(GetScrollInfo(window, SB_HORZ, &info));
  // The horizontal range is in pixels, not in columns: 200 + 200 wide, counted from 0. The page is
  // what the vertical bar leaves of the width.
  EXPECT_EQ(info.nMax, 399);
  EXPECT_EQ(info.nPage, static_cast<UINT>(300 - ks::ui::kScrollBarSize));
  // The header and the bottom bar leave 163 pixels: nine rows.
  EXPECT_EQ(tree->VisibleRowCount(), (200 - ks::ui::kTreeHeaderHeight - ks::ui::kScrollBarSize) / ks::ui::kTreeRowHeight);

  // With both causes gone, the bars must take themselves away again.
  items->RemoveAllItems();
  tree->Columns().Clear();
  EXPECT_FALSE(Shows(WS_VSCROLL));
  EXPECT_FALSE(Shows(WS_HSCROLL));
}

// Presses on the arrows and the track scroll a row and a page; a thumb
// dragged to the end shows the last rows; a press on a bar selects nothing.
TEST_F(ScrollBarsOfTheTree, ArrowsTrackAndThumbScrollTheRows) {
  Fill(100);
  const RECT bar = ks::ui::ScrollBarRect(window, SB_VERT);
  ASSERT_GT(bar.right, bar.left);
  const int x = (bar.left + bar.right) / 2;
  // Three pixels inside the bar's lower end is its arrow, which moves by one row; the same
  // distance from the top is the other arrow.
  Press({x, bar.bottom - 3});
  EXPECT_EQ(tree->TopRow(), 1);
  Press({x, bar.top + 3});
  EXPECT_EQ(tree->TopRow(), 0);
  const RECT thumb = ks::ui::ScrollBarThumbRect(window, SB_VERT);
  // Just under the thumb is the track, where a press moves by a page: as many rows as are visible.
  Press({x, thumb.bottom + 4});
  EXPECT_EQ(tree->TopRow(), tree->VisibleRowCount());
  EXPECT_EQ(items->SelectCount(), 0);

  const RECT moved = ks::ui::ScrollBarThumbRect(window, SB_VERT);
  EXPECT_GT(moved.top, thumb.top);  // the thumb follows the rows
  // The thumb is read again, as it has moved with the page, and taken in its middle.
  const int grab = (moved.top + moved.bottom) / 2;
  ks::ui::PostMouse(window, WM_LBUTTONDOWN, x, grab, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_MOUSEMOVE, x, grab + 40, MK_LBUTTON);
  control_test::Pump();
  const int during = tree->TopRow();
  EXPECT_GT(during, tree->VisibleRowCount());  // tracked while dragged
  // The pointer goes 50 pixels past the end of the bar, yet the rows stop at the last full page.
  ks::ui::PostMouse(window, WM_MOUSEMOVE, x, bar.bottom + 50, MK_LBUTTON);
  ks::ui::PostMouse(window, WM_LBUTTONUP, x, bar.bottom + 50);
  control_test::Pump();
  // Fill(100) makes 101 rows with Top, and the last page starts that many less the visible ones.
  EXPECT_EQ(tree->TopRow(), 101 - tree->VisibleRowCount());
  EXPECT_EQ(GetScrollPos(window, SB_VERT), tree->TopRow());
  // The capture taken for the drag is given back at the release, or the window would go on getting
  // the mouse.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarsOfTheTree, TheHorizontalBarMovesTheColumnsAndTheirHits) {
  Build();
  tree->Columns().Add(u"Name");
  tree->Columns().Add(u"Kind");
  tree->Columns().Column(0)->SetWidth(250);
  tree->Columns().Column(1)->SetWidth(150);
  EXPECT_EQ(tree->HitTest(260, Centre(a).y).column, 1);
  const RECT bar = ks::ui::ScrollBarRect(window, SB_HORZ);
  ASSERT_GT(bar.right, bar.left);
  // The right arrow moves by one indent, in pixels.
  Press({bar.right - 3, (bar.top + bar.bottom) / 2});
  EXPECT_EQ(tree->ScrolledLeft(), ks::ui::kTreeIndent);
  tree->ScrollToLeft(1000);
  // The columns are 400 wide and 300 are visible, so a request for 1000 stops at 100.
  EXPECT_EQ(tree->ScrolledLeft(), 400 - 300);  // no vertical bar: six rows fit
  // HitTest takes window coordinates and adds the scrolled part itself: x 160 means 260 in the
  // columns, past the edge at 250, and x 140 means 240, before it.
  EXPECT_EQ(tree->HitTest(260 - tree->ScrolledLeft(), Centre(a).y).column, 1);
  EXPECT_EQ(tree->HitTest(240 - tree->ScrolledLeft(), Centre(a).y).column, 0);
}

TEST_F(ScrollBarsOfTheTree, TheBarsAreDrawnBesideTheRows) {
  Fill(100);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const RECT bar = ks::ui::ScrollBarRect(window, SB_VERT);
  const RECT thumb = ks::ui::ScrollBarThumbRect(window, SB_VERT);
  const int x = (bar.left + bar.right) / 2;
  EXPECT_EQ(GetPixel(dc, x, (thumb.top + thumb.bottom) / 2), GetSysColor(COLOR_BTNFACE));
  // Halfway between the thumb and the bar's lower end is bare track, well clear of the arrow.
  EXPECT_EQ(GetPixel(dc, x, (thumb.bottom + bar.bottom) / 2), GetSysColor(COLOR_SCROLLBAR));
  EXPECT_EQ(GetPixel(dc, bar.left - 30, 190), GetSysColor(COLOR_WINDOW));
  ReleaseDC(window, dc);
}

// A "..." tip shows a caption cut by its cell once the pointer rests on it,
// a set text as it is; another cell, a press or a key takes it away.
TEST_F(TreeControlTest, ATipShowsACutCaptionWhereThePointerRests) {
  Build();
  tree->Columns().Add(u"Name");
  // Narrow enough to cut the long caption of A1 while "A2" still fits.
  tree->Columns().Column(0)->SetWidth(90);
  items->SetCellCaption(a1, 0, u"A caption far too long for ninety pixels");
  for (TreeItem item : {a1, a2}) items->SetCellToolTip(item, 0, u"...");
  items->SetCellToolTip(b, 0, u"Bolt M6");
  // Sends the tip's timer message by hand once the move has been handled, so no test has to wait.
  // The x of 70 lies inside the column and past the check box of A1, which ends at 64.
  auto restOn = [&](TreeItem item) {
    const POINT at = Centre(item, 70);
    ks::ui::PostMouse(window, WM_MOUSEMOVE, at.x, at.y);
    control_test::Pump();
    SendMessageW(window, WM_TIMER, ks::ui::kTreeTipTimer, 0);
  };
  auto tipText = [&] {
    WCHAR text[100] = {};
    GetWindowTextW(tree->TipWindow(), text, 100);
    return Narrow(text);
  };
  restOn(a1);
  ASSERT_TRUE(tree->TipShown());
  EXPECT_TRUE(IsWindowVisible(tree->TipWindow()));
  EXPECT_EQ(tipText(), "A caption far too long for ninety pixels");
  restOn(a2);  // "A2" fits: no tip
  EXPECT_FALSE(tree->TipShown());
  // The tip's window is hidden, not destroyed, and can be shown again for the next cell.
  EXPECT_FALSE(IsWindowVisible(tree->TipWindow()));
  restOn(b);
  ASSERT_TRUE(tree->TipShown());
  EXPECT_EQ(tipText(), "Bolt M6");
  PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  control_test::Pump();
  EXPECT_FALSE(tree->TipShown());
  // The tip is brought back first, so that the click on another row has something to take away.
  restOn(b);
  Click(root);
  EXPECT_FALSE(tree->TipShown());
  restOn(root);  // no tooltip text: nothing waits
  EXPECT_FALSE(tree->TipShown());
}

}  // namespace
