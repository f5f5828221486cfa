// The control windows: creation with their class, kind name, edge and
// user data, the list's rows and cells through the helpers, the tree's
// items, children flag and DeleteChildren (also on the root), the hit
// tests at the cursor, the tree's lines and background, and the header's
// font.
#include "components/library/src/vel_control.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "utility/ui/vel_app.h"
#include "utility/ui/vel_frame_window.h"
#include "utility/vel_error.h"

namespace {

// The smallest concrete VelApp: the frame and the controls take an app pointer when they are
// constructed, so the tests need an object to pass. Its overrides do no work and no test here
// calls Run; messages are pumped by CursorAt or sent straight to a window.
class ControlsApp : public VelApp {
 public:
  ControlsApp() : VelApp(nullptr, 1, u"") {}
  bool Initialize() override { return true; }
  int Run() override { return 0; }
  void Terminate() override {}
};

// Gives each test a frame window to parent its controls. The framework classes are registered
// before the frame is built, and the frame is dropped before the base fixture tears down. The
// controls are locals of the test bodies, so they are gone before TearDown destroys their parent.
class VelControls : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistry::SetUp();
    VelRegisterFrameworkClasses(nullptr);
    frame = std::make_unique<VelFrameWindow>(&app, u"Library", nullptr);
  }
  void TearDown() override {
    frame.reset();
    ks::testing::FreshRegistry::TearDown();
  }
  // Puts the cursor on a client point of `window` and takes a message so that GetMessagePos holds it.
  static void CursorAt(HWND window, int x, int y) {
    POINT point{x, y};
    // SetCursorPos and GetMessagePos both work in screen coordinates, so the client point is
    // converted first.
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    // GetMessagePos reports the position stored with the last message taken, not the live cursor.
    // WM_NULL has no effect when dispatched, but it makes sure the loop below takes at least one
    // message posted after the move.
    PostMessageW(window, WM_NULL, 0, 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  ControlsApp app;
  std::unique_ptr<VelFrameWindow> frame;
};

TEST_F(VelControls, EachKindIsAWindowOfItsClassNamedByItsObject) {
  ksdrep::VelListControl list(&app, frame.get(), LVS_REPORT);
  ksdrep::VelTreeControl tree(&app, frame.get(), TVS_HASBUTTONS);
  ksdrep::VelHeaderControl header(&app, frame.get(), HDS_BUTTONS);
  struct Case {
    ksdrep::VelControl* control;
    const char16_t* className;
    const char16_t* kind;
  };
  for (const Case& c : {Case{&list, WC_LISTVIEWW, u"VelListControl"}, Case{&tree, WC_TREEVIEWW, u"VelTreeControl"},
                        Case{&header, WC_HEADERW, u"VelHeaderControl"}}) {
    HWND window = c.control->GetHwnd();
    WCHAR name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_EQ(ks::wstring(name), c.className);
    GetWindowTextW(window, name, 64);
    EXPECT_EQ(ks::wstring(name), c.kind);
    EXPECT_EQ(c.control->KindName(), c.kind);
    EXPECT_EQ(GetParent(window), frame->GetHwnd());
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The user data holds a VelWinBase pointer. The static_cast comes before the reinterpret_cast
    // because a base subobject may lie at another address than the VelControl itself, and the raw
    // value must match the base's address.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(static_cast<VelWinBase*>(c.control)));
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 100);
  }
  // The tree without TVS_HASLINES keeps its style; the header has the GUI font.
  EXPECT_FALSE(GetWindowLongPtrW(tree.GetHwnd(), GWL_STYLE) & TVS_HASLINES);
  // A tree view answers -1 here while it merely follows the system colour, so equality with
  // GetSysColor shows that a background was set explicitly.
  EXPECT_EQ(SendMessageW(tree.GetHwnd(), TVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(SendMessageW(header.GetHwnd(), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  ksdrep::VelTreeControl lined(&app, frame.get(), TVS_HASLINES);
  EXPECT_TRUE(GetWindowLongPtrW(lined.GetHwnd(), GWL_STYLE) & TVS_HASLINES);

  // A class that does not exist: the error names the kind.
  try {
    // The constructor throws, so no object exists afterwards and ADD_FAILURE is reached only if
    // creation succeeded. The check searches for a substring, which leaves room for more text in
    // the message.
    ksdrep::VelControl missing(&app, u"NoSuchClass32", u"VelMissing", frame.get(), 0, 0);
    ADD_FAILURE() << "created";
  } catch (const VelError& error) {
    EXPECT_NE(ks::wstring(error.GetMessage()).find(u"Cannot create window VelMissing"), ks::wstring::npos);
  }
}

TEST_F(VelControls, ListRowsGoToTheEndAndReadIntoTheSharedBuffer) {
  ksdrep::VelListControl list(&app, frame.get(), LVS_REPORT);
  // Controls start at 100 by 100. The larger size leaves empty space under the two rows for the
  // miss tested at the end.
  MoveWindow(list.GetHwnd(), 0, 0, 300, 200, TRUE);
  LVCOLUMNW column{.mask = LVCF_WIDTH, .cx = 150};
  ListView_InsertColumn(list.GetHwnd(), 0, &column);
  ListView_InsertColumn(list.GetHwnd(), 1, &column);
  EXPECT_EQ(list.InsertRow(u"Bracket.3d", 11, -1), 0);
  EXPECT_EQ(list.InsertRow(u"Plan.3d", 12, 4), 1);
  EXPECT_TRUE(list.SetCell(1, 1, u"2D"));
  // Both bits are set so that the state check below means something: GetRow must give back
  // LVIS_SELECTED alone although the row is focused too.
  ListView_SetItemState(list.GetHwnd(), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  LVITEMW row{};
  ASSERT_TRUE(list.GetRow(1, &row));
  // The row's text lives in the shared buffer and not in the LVITEMW, so a caller must copy it
  // before another read can overwrite it.
  EXPECT_EQ(row.pszText, ksdrep::SharedItemText());
  EXPECT_EQ(ks::wstring(row.pszText), u"Plan.3d");
  EXPECT_EQ(row.lParam, 12);
  EXPECT_EQ(row.iImage, 4);
  EXPECT_EQ(row.state, LVIS_SELECTED);  // the mask is the selected bit only
  WCHAR cell[8];
  ListView_GetItemText(list.GetHwnd(), 1, 1, cell, 8);
  EXPECT_EQ(ks::wstring(cell), u"2D");

  // LVM_GETITEMRECT reads the wanted part from rect.left on entry; the zeroed RECT asks for
  // LVIR_BOUNDS, the whole row. Its vertical middle is then a hit whatever the row height is.
  RECT second{};
  SendMessageW(list.GetHwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  CursorAt(list.GetHwnd(), 60, (second.top + second.bottom) / 2);
  EXPECT_EQ(list.RowAtCursor(), 1);
  CursorAt(list.GetHwnd(), 60, 190);  // below the rows
  EXPECT_EQ(list.RowAtCursor(), -1);
}

TEST_F(VelControls, TreeItemsChildrenFlagAndDeleteChildren) {
  ksdrep::VelTreeControl tree(&app, frame.get(), TVS_HASLINES | TVS_HASBUTTONS);
  MoveWindow(tree.GetHwnd(), 0, 0, 300, 200, TRUE);
  HTREEITEM library = tree.InsertItem(u"Library", TVI_ROOT, -1, -1, 1);
  // The trailing numbers are image, selected image and item data: 2, 3, 2 here, read back below as
  // iImage 2, iSelectedImage 3 and lParam 2.
  HTREEITEM first = tree.InsertItem(u"Projects", library, 2, 3, 2);
  HTREEITEM second = tree.InsertItem(u"Archive", library, -1, -1, 3);
  EXPECT_EQ(TreeView_GetChild(tree.GetHwnd(), library), first);
  EXPECT_EQ(TreeView_GetNextItem(tree.GetHwnd(), first, TVGN_NEXT), second);  // appended last
  TVITEMW images{.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE, .hItem = first};
  TreeView_GetItem(tree.GetHwnd(), &images);
  EXPECT_EQ(images.iImage, 2);
  EXPECT_EQ(images.iSelectedImage, 3);
  images.hItem = second;
  TreeView_GetItem(tree.GetHwnd(), &images);
  EXPECT_EQ(images.iImage, 0);  // unset: the image list's first image

  TVITEMW item{};
  ASSERT_TRUE(tree.GetItem(first, &item));
  EXPECT_EQ(ks::wstring(item.pszText), u"Projects");
  EXPECT_EQ(item.lParam, 2);

  // The flag is set on an item that has no child items. It stays independent of the real children,
  // which is why DeleteChildren on the same item below finds nothing to delete.
  EXPECT_TRUE(tree.SetHasChildren(second, true));
  TVITEMW flag{.mask = TVIF_CHILDREN, .hItem = second};
  TreeView_GetItem(tree.GetHwnd(), &flag);
  EXPECT_EQ(flag.cChildren, 1);

  CursorAt(tree.GetHwnd(), 30, 9);  // on the first row's label
  EXPECT_EQ(tree.ItemAtCursor(), library);
  CursorAt(tree.GetHwnd(), 30, 150);
  EXPECT_EQ(tree.ItemAtCursor(), nullptr);

  tree.DeleteChildren(second);  // no children: nothing changes
  EXPECT_EQ(TreeView_GetCount(tree.GetHwnd()), 3u);
  // Deletes both children but keeps the item itself, so the count falls from 3 to 1. The handles
  // first and second are invalid from here on.
  tree.DeleteChildren(library);
  EXPECT_EQ(TreeView_GetChild(tree.GetHwnd(), library), nullptr);
  EXPECT_EQ(TreeView_GetCount(tree.GetHwnd()), 1u);
  tree.DeleteChildren(TVI_ROOT);  // the root: the tree empties
  EXPECT_EQ(TreeView_GetCount(tree.GetHwnd()), 0u);
}

}  // namespace

namespace {

// A list control that notes the clicks its object hears.
class HeardList : public ksdrep::VelListControl {
 public:
  using ksdrep::VelListControl::VelListControl;
  // Does not call the base method, so whatever the control still does with the click cannot come
  // from this override.
  void OnLButtonDown(int, int) override { ++presses; }
  int presses = 0;
};

TEST_F(VelControls, AWrappedControlHearsItsInputAndStillActsOnIt) {
  HeardList list(&app, frame.get(), LVS_REPORT);
  MoveWindow(list.GetHwnd(), 0, 0, 300, 200, TRUE);
  LVCOLUMNW column{.mask = LVCF_WIDTH, .cx = 150};
  ListView_InsertColumn(list.GetHwnd(), 0, &column);
  list.InsertRow(u"Bracket.3d", 1, -1);
  list.InsertRow(u"Plan.3d", 2, -1);
  RECT second{};
  SendMessageW(list.GetHwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // Mouse messages carry client coordinates, x in the low word and y in the high word.
  const LPARAM at = MAKELPARAM(60, (second.top + second.bottom) / 2);
  SendMessageW(list.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list.GetHwnd(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(list.presses, 1);
  EXPECT_EQ(ListView_GetNextItem(list.GetHwnd(), -1, LVNI_SELECTED), 1) << "the list selected the clicked row";
  // Sent straight to the window, so it needs no keyboard focus. The move from row 1 to row 0
  // starts from the row the click made current.
  SendMessageW(list.GetHwnd(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(ListView_GetNextItem(list.GetHwnd(), -1, LVNI_SELECTED), 0) << "and moved with the arrow key";
}

}  // namespace
