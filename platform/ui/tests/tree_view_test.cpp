// The tree view: items inserted, read and changed, walked by the TVGN_
// codes, expanded and collapsed (with the parent's veto and the reset),
// the caret and the drop highlight, hit tests, the parent's
// notifications, stale handles, and what it paints.
#include "platform/ui/tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/parent_window.h"

namespace {

// Holds one line for each notification TreeParentProc records, in the order heard. SetUp empties
// it after the tree is created, so a test's expected list starts with its own actions.
std::vector<std::string> g_treeHeard;
// Becomes the parent's answer to TVN_ITEMEXPANDINGW, for opening and closing alike. True refuses
// the change.
bool g_vetoExpansion = false;

// Items are written by their lParam, so a test gives each item its own number. They start at 1
// because 0 is what the log shows when there was no earlier caret.
LRESULT TreeParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_NOTIFY) return DefWindowProcW(window, message, w, l);
  const auto* note = reinterpret_cast<const NMTREEVIEWW*>(l);
  switch (note->hdr.code) {
    case TVN_SELCHANGEDW:
      // The last number is the cause of the change: 0 for a call from the program, 1 for the
      // mouse, 2 for the keyboard.
      g_treeHeard.push_back("selected " + std::to_string(note->itemNew.lParam) + " from " +
                            std::to_string(note->itemOld.lParam) + " by " + std::to_string(note->action));
      break;
    case TVN_ITEMEXPANDINGW:
      g_treeHeard.push_back((note->action == TVE_EXPAND ? "expanding " : "collapsing ") +
                            std::to_string(note->itemNew.lParam));
      // Returns at once because this answer decides whether the change goes ahead. The other codes
      // break out to the 0 below.
      return g_vetoExpansion;
    case TVN_KEYDOWN:
      // This code comes with an NMTVKEYDOWN, not an NMTREEVIEWW, so lParam is cast again and only
      // the header of note may be used here.
      g_treeHeard.push_back("key " + std::to_string(reinterpret_cast<const NMTVKEYDOWN*>(l)->wVKey));
      break;
    case NM_RCLICK: g_treeHeard.push_back("rclick"); break;
  }
  return 0;
}

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    parent = ks::testing::NewParentWindow(320, 240, TreeParentProc);
    // TVS_LINESATROOT with TVS_HASBUTTONS gives top-level items a button, which the hit test at x
    // = 9 needs. TVS_SHOWSELALWAYS keeps the caret marked without the focus, which the paint test
    // never sets.
    tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                           TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 300, 200, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    g_treeHeard.clear();
    g_vetoExpansion = false;
  }
  // The tree is a child of this window and is destroyed with it.
  void TearDown() override { DestroyWindow(parent); }

  // Returns the new item's handle. The mask names text and data only, so images, state and the
  // children flag keep their defaults until a test sets them.
  HTREEITEM Insert(HTREEITEM under, const char16_t* text, LPARAM data, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = under;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.lParam = data;
    return TreeView_InsertItem(tree, &insert);
  }
  // Gives "<bad>" when the read fails, which tells a stale handle from an item with empty text.
  // The buffer holds 31 characters and the terminator.
  std::u16string Text(HTREEITEM item) {
    WCHAR text[32] = {};
    TVITEMW read{};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = 32;
    return TreeView_GetItem(tree, &read) ? text : u"<bad>";
  }
  // Reads all the low 16 state bits. A failed read gives 0, the same as no flags set, so pass it a
  // live item.
  UINT State(HTREEITEM item) {
    TVITEMW read{};
    read.mask = TVIF_STATE;
    read.hItem = item;
    read.stateMask = 0xFFFF;
    TreeView_GetItem(tree, &read);
    return read.state;
  }
  // Handles what is queued for any window of this thread and returns when the queue is empty; it
  // does not wait for more. Posted mouse and key input takes effect here.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HWND parent = nullptr;
  HWND tree = nullptr;
};

TEST_F(TreeView, ItemsAreWalkedInTheirPlacesAndStaleHandlesFail) {
  HTREEITEM library = Insert(TVI_ROOT, u"Library", 1);
  HTREEITEM server = Insert(TVI_ROOT, u"Server", 2);
  HTREEITEM beta = Insert(library, u"beta", 11);
  // Only beta is there to compare with, and Alpha sorts before it.
  HTREEITEM alpha = Insert(library, u"Alpha", 12, TVI_SORT);
  HTREEITEM first = Insert(library, u"zeta", 13, TVI_FIRST);
  // A sibling's handle as the place means directly after that sibling. The children now run zeta,
  // Alpha, gamma, beta, which the steps below walk.
  HTREEITEM after = Insert(library, u"gamma", 14, alpha);
  struct Step {
    HTREEITEM from;
    UINT code;
    HTREEITEM expected;
  };
  // A null start goes with the codes that need no item, and TVI_ROOT stands for the parent of the
  // top-level items. Library is closed, so its next visible item is Server and not zeta.
  for (const Step& step : {Step{nullptr, TVGN_ROOT, library}, Step{library, TVGN_NEXT, server},
                           Step{server, TVGN_NEXT, nullptr}, Step{server, TVGN_PREVIOUS, library},
                           Step{library, TVGN_CHILD, first}, Step{first, TVGN_NEXT, alpha},
                           Step{alpha, TVGN_NEXT, after}, Step{after, TVGN_NEXT, beta}, Step{beta, TVGN_PARENT, library},
                           Step{library, TVGN_PARENT, nullptr}, Step{TVI_ROOT, TVGN_CHILD, library},
                           Step{library, TVGN_NEXTVISIBLE, server}, Step{nullptr, TVGN_FIRSTVISIBLE, library}})
    EXPECT_EQ(TreeView_GetNextItem(tree, step.from, step.code), step.expected) << step.code;
  // Two top-level items and four children: items inside a closed parent count too.
  EXPECT_EQ(TreeView_GetCount(tree), 6u);

  // Text, data, images and the children flag read back; set changes only what its mask names.
  TVITEMW set{};
  set.mask = TVIF_CHILDREN | TVIF_IMAGE;
  set.hItem = server;
  // Server has no children. The flag is stored as given, so the read below must return 1 and not a
  // value worked out from the tree.
  set.cChildren = 1;
  set.iImage = 3;
  EXPECT_TRUE(TreeView_SetItem(tree, &set));
  TVITEMW read{};
  read.mask = TVIF_CHILDREN | TVIF_PARAM | TVIF_IMAGE;
  read.hItem = server;
  EXPECT_TRUE(TreeView_GetItem(tree, &read));
  EXPECT_EQ(read.cChildren, 1);
  EXPECT_EQ(read.lParam, 2);
  EXPECT_EQ(read.iImage, 3);
  EXPECT_EQ(Text(server), u"Server");

  // Takes the four children along, so 6 - 5 leaves only Server.
  EXPECT_TRUE(TreeView_DeleteItem(tree, library));
  EXPECT_EQ(TreeView_GetCount(tree), 1u);
  // beta and alpha were not deleted by their own handles but went with library. Each call must
  // recognise such a handle and fail.
  for (HTREEITEM gone : {library, beta, alpha}) {
    EXPECT_EQ(Text(gone), u"<bad>");
    EXPECT_FALSE(TreeView_DeleteItem(tree, gone));
    EXPECT_FALSE(TreeView_Expand(tree, gone, TVE_EXPAND));
    EXPECT_EQ(TreeView_GetNextItem(tree, gone, TVGN_NEXT), nullptr);
  }
  EXPECT_TRUE(TreeView_DeleteAllItems(tree));
  EXPECT_EQ(TreeView_GetCount(tree), 0u);
  EXPECT_EQ(TreeView_GetNextItem(tree, nullptr, TVGN_ROOT), nullptr);
}

TEST_F(TreeView, ExpansionAsksTheParentAndTheResetDropsTheChildren) {
  HTREEITEM folder = Insert(TVI_ROOT, u"Folder", 1);
  HTREEITEM child = Insert(folder, u"Child", 2);
  g_vetoExpansion = true;
  // The refused attempt has still asked the parent, so the log at the end holds "expanding 1"
  // twice.
  EXPECT_FALSE(TreeView_Expand(tree, folder, TVE_EXPAND));
  EXPECT_EQ(State(folder) & TVIS_EXPANDED, 0u);
  g_vetoExpansion = false;
  EXPECT_TRUE(TreeView_Expand(tree, folder, TVE_EXPAND));
  EXPECT_EQ(State(folder) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
  EXPECT_FALSE(TreeView_Expand(tree, folder, TVE_EXPAND));  // already open: nothing asked
  // The child can be reached by this code only now that its parent is open.
  EXPECT_EQ(TreeView_GetNextItem(tree, folder, TVGN_NEXTVISIBLE), child);

  // The caret inside an item that closes moves to the item.
  EXPECT_TRUE(TreeView_SelectItem(tree, child));
  // The reset works only together with TVE_COLLAPSE. It deletes the children, so child is a stale
  // handle from here on, and it clears TVIS_EXPANDEDONCE as well.
  EXPECT_TRUE(TreeView_Expand(tree, folder, TVE_COLLAPSE | TVE_COLLAPSERESET));
  EXPECT_EQ(TreeView_GetSelection(tree), folder);
  EXPECT_EQ(TreeView_GetChild(tree, folder), nullptr);
  EXPECT_EQ(State(folder) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), 0u);
  // The caret's move from the child to the closing folder adds no "selected" line; only the
  // program's own selection is heard.
  EXPECT_EQ(g_treeHeard, (std::vector<std::string>{"expanding 1", "expanding 1", "selected 2 from 0 by 0",
                                                   "collapsing 1"}));
}

TEST_F(TreeView, CaretAndDropHighlightAreApartAndFollowMouseAndKeys) {
  HTREEITEM one = Insert(TVI_ROOT, u"One", 1);
  HTREEITEM two = Insert(TVI_ROOT, u"Two", 2);
  HTREEITEM inner = Insert(two, u"Inner", 3);
  // Sets the mark without touching the caret, which stays null as the checks below show.
  EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(two)));
  EXPECT_EQ(TreeView_GetNextItem(tree, nullptr, TVGN_DROPHILITE), two);
  EXPECT_EQ(State(two) & (TVIS_DROPHILITED | TVIS_SELECTED), TVIS_DROPHILITED);
  EXPECT_EQ(TreeView_GetSelection(tree), nullptr);
  SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  EXPECT_EQ(State(two) & TVIS_DROPHILITED, 0u);

  // Hit tests: the button, the label, right of it, below the items.
  RECT label{};
  *reinterpret_cast<HTREEITEM*>(&label) = two;
  // The message reads the item's handle from the start of the RECT and then writes the rectangle
  // over it, so the handle has to be stored first. TRUE asks for the label alone instead of the
  // whole row.
  ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
  const int y = (label.top + label.bottom) / 2;
  struct Case {
    int x, y;
    UINT flags;
    HTREEITEM item;
  };
  // The tree is 200 high and has two rows. So y = 150 is inside it but under the items
  // (TVHT_NOWHERE), while y = 250 is past its lower edge (TVHT_BELOW).
  for (const Case& c : {Case{9, y, TVHT_ONITEMBUTTON, two}, Case{label.left + 2, y, TVHT_ONITEMLABEL, two},
                        Case{label.right + 5, y, TVHT_ONITEMRIGHT, two}, Case{50, 150, TVHT_NOWHERE, nullptr},
                        Case{50, 250, TVHT_BELOW, nullptr}}) {
    TVHITTESTINFO hit{};
    hit.pt = {c.x, c.y};
    EXPECT_EQ(TreeView_HitTest(tree, &hit), c.item) << c.x << "," << c.y;
    EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
  }

  ks::ui::PostMouse(tree, WM_LBUTTONDOWN, label.left + 2, y, MK_LBUTTON);  // selects Two
  ks::ui::PostMouse(tree, WM_LBUTTONUP, label.left + 2, y);
  ks::ui::PostKey(tree, VK_RIGHT);  // opens it
  ks::ui::PostKey(tree, VK_DOWN);   // to Inner
  ks::ui::PostKey(tree, VK_UP);
  ks::ui::PostKey(tree, VK_UP);  // to One
  // A right press on Two's row is reported but leaves the caret on One.
  ks::ui::PostMouse(tree, WM_RBUTTONDOWN, 20, y, MK_RBUTTON);
  Pump();
  EXPECT_EQ(TreeView_GetSelection(tree), one);
  // Each key is told before its effect: 39 (right) opens Two without moving the caret, 40 (down)
  // goes to Inner, and each 38 (up) goes one visible item back.
  EXPECT_EQ(g_treeHeard,
            (std::vector<std::string>{"selected 2 from 0 by 1", "key 39", "expanding 2", "key 40",
                                      "selected 3 from 2 by 2", "key 38", "selected 2 from 3 by 2", "key 38",
                                      "selected 1 from 2 by 2", "rclick"}));
  (void)inner;
}

TEST_F(TreeView, PaintsTheBackgroundItsOwnerSetsAndTheCaret) {
  HTREEITEM item = Insert(TVI_ROOT, u"Projects", 1);
  // The answer is the colour set before; CLR_INVALID means that none had been.
  EXPECT_EQ(SendMessageW(tree, TVM_SETBKCOLOR, 0, RGB(10, 200, 30)), static_cast<LRESULT>(CLR_INVALID));
  TreeView_SelectItem(tree, item);
  // Paints at once, so the pixels can be read without pumping messages.
  UpdateWindow(tree);
  RECT label{};
  *reinterpret_cast<HTREEITEM*>(&label) = item;
  SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
  HDC dc = GetDC(tree);
  // This point is well clear of the single item's row and shows bare background.
  EXPECT_EQ(GetPixel(dc, 250, 150), RGB(10, 200, 30));
  // One pixel in from the corner samples the fill behind the text, not its strokes.
  EXPECT_EQ(GetPixel(dc, label.left + 1, label.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  ReleaseDC(tree, dc);
}

}  // namespace
