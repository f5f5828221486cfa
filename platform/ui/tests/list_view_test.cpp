// The list view in report view: columns and rows read back, check boxes,
// selection, finding by item data, the notifications its parent hears for
// clicks, double clicks and keys, and what it paints.
#include "platform/ui/list_view.h"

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

// The parent: records each notification as "<code> <row>" (state changes
// with their old and new states).
std::vector<std::string> g_listHeard;

// Turns each notification into one line. A kind it does not know becomes "other" with its row
// rather than being lost, and a state change adds its states, as in "changed 1 4096>8192".
LRESULT ParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NOTIFY) {
    const auto* note = reinterpret_cast<const NMLISTVIEW*>(l);
    std::string line = note->hdr.code == LVN_ITEMCHANGED ? "changed" : note->hdr.code == NM_CLICK ? "click"
                       : note->hdr.code == NM_DBLCLK    ? "dblclk"
                                                        : "other";
    line += " " + std::to_string(note->iItem);
    // The state fields are read for a state change alone, since the other kinds do not describe
    // one.
    if (note->hdr.code == LVN_ITEMCHANGED)
      line += " " + std::to_string(note->uOldState) + ">" + std::to_string(note->uNewState);
    g_listHeard.push_back(line);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// Builds a single-selection list of 400 x 150 pixels whose columns, 290 and 110 wide, fill it
// exactly. The pixel positions in the tests depend on these sizes.
class ListViewControl : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    parent = ks::testing::NewParentWindow(420, 200, ParentProc);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0, 0, 400, 150,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1002)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ListView_InsertColumn(list, 0, &Column(u"Name", 290)), 0);
    ASSERT_EQ(ListView_InsertColumn(list, 1, &Column(u"Type", 110)), 1);
    // Creating the list and its columns may already have notified the parent, so recording starts
    // afresh here.
    g_listHeard.clear();
  }
  void TearDown() override { DestroyWindow(parent); }

  // Returns a reference to one static record so that callers can take its address inside the macro
  // call. The next call overwrites it, so the result is meant for immediate use.
  static const LVCOLUMNW& Column(const char16_t* text, int width) {
    static LVCOLUMNW column;
    // Resets the whole record, so nothing set for an earlier column remains.
    column = LVCOLUMNW{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<LPWSTR>(text);
    return column;
  }
  // Keeps the caller's text pointer without copying the text, so the text has to outlive the item.
  // The callers pass literals.
  static LVITEMW Item(UINT mask, int row, const char16_t* text = nullptr, LPARAM data = 0) {
    LVITEMW item{};
    item.mask = mask;
    item.iItem = row;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = data;
    return item;
  }
  // The flags decide which of the two values counts: the text for LVFI_STRING, the data for
  // LVFI_PARAM.
  static LVFINDINFOW Find(UINT flags, const char16_t* text, LPARAM data) {
    LVFINDINFOW find{};
    find.flags = flags;
    find.psz = text;
    find.lParam = data;
    return find;
  }
  // Appends by inserting at the current count. An insertion fills the first column alone, so the
  // type is set in a second step at the row the list returned.
  int Add(const char16_t* name, const char16_t* type, LPARAM data) {
    const LVITEMW item = Item(LVIF_TEXT | LVIF_PARAM, ListView_GetItemCount(list), name, data);
    const int row = ListView_InsertItem(list, &item);
    ListView_SetItemText(list, row, 1, type);
    return row;
  }
  std::u16string Text(int row, int column) {
    WCHAR text[64];
    ListView_GetItemText(list, row, column, text, 64);
    return text;
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HWND parent = nullptr;
  HWND list = nullptr;
};

TEST_F(ListViewControl, RowsKeepTheirTextsDataAndPlaces) {
  EXPECT_EQ(Add(u"Bracket", u"3D", 11), 0);
  EXPECT_EQ(Add(u"Plan", u"2D", 22), 1);
  // Inserting at row 0 pushes Bracket to 1 and Plan to 2, and their second-column texts and item
  // data move with them.
  const LVITEMW first = Item(LVIF_TEXT | LVIF_PARAM, 0, u"Cover", 33);
  EXPECT_EQ(ListView_InsertItem(list, &first), 0);  // the others move down
  EXPECT_EQ(ListView_GetItemCount(list), 3);
  EXPECT_EQ(Text(1, 0), u"Bracket");
  EXPECT_EQ(Text(2, 1), u"2D");
  LVITEMW read = Item(LVIF_PARAM, 2);
  ASSERT_TRUE(ListView_GetItem(list, &read));
  EXPECT_EQ(read.lParam, 22);

  LVFINDINFOW byData = Find(LVFI_PARAM, nullptr, 22);
  // The search starts after the given row, so -1 includes row 0, while starting from 2 leaves out
  // the match itself.
  EXPECT_EQ(ListView_FindItem(list, -1, &byData), 2);
  EXPECT_EQ(ListView_FindItem(list, 2, &byData), -1);  // searched after row 2
  byData.lParam = 99;
  EXPECT_EQ(ListView_FindItem(list, -1, &byData), -1);
  // The lower-case name finds "Plan", so the text search ignores case.
  const LVFINDINFOW byName = Find(LVFI_STRING, u"plan", 0);
  EXPECT_EQ(ListView_FindItem(list, -1, &byName), 2);

  // Four characters hold three letters and the terminator, so "Bracket" is cut to "Bra".
  WCHAR cut[4];
  ListView_GetItemText(list, 1, 0, cut, 4);
  EXPECT_EQ(std::u16string(cut), u"Bra");
  ASSERT_TRUE(ListView_DeleteItem(list, 0));
  EXPECT_EQ(Text(0, 0), u"Bracket");
  // Two rows are left, so row 5 does not exist and the deletion is refused.
  EXPECT_FALSE(ListView_DeleteItem(list, 5));
  ListView_DeleteAllItems(list);
  EXPECT_EQ(ListView_GetItemCount(list), 0);
  EXPECT_EQ(ListView_FindItem(list, -1, &byName), -1);
  // Deleting the rows leaves the columns and their widths in place.
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 110);
}

TEST_F(ListViewControl, CheckBoxesAreStateImagesAndEachChangeIsHeard) {
  Add(u"Bracket", u"3D", 1);
  Add(u"Plan", u"2D", 2);
  EXPECT_EQ(ListView_GetCheckState(list, 0), -1);  // no check boxes yet
  // Turning check boxes on gives the rows already present an unchecked box, and rows added later
  // start with one too.
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  EXPECT_EQ(ListView_GetCheckState(list, 0), FALSE);
  Add(u"Notes", u"2D", 3);
  EXPECT_EQ(ListView_GetCheckState(list, 2), FALSE);
  g_listHeard.clear();
  ListView_SetCheckState(list, 1, TRUE);
  ListView_SetCheckState(list, 1, TRUE);  // no change, nothing heard
  EXPECT_EQ(ListView_GetCheckState(list, 1), TRUE);
  // Row -1 stands for all rows. State image 1 is unchecked and 2 is checked, stored from bit 12
  // up, so a check changes 4096 to 8192. Row 1 is checked already and so is not heard a second
  // time.
  ListView_SetItemState(list, -1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
  const std::vector<std::string> heard{"changed 1 4096>8192", "changed 0 4096>8192", "changed 2 4096>8192"};
  EXPECT_EQ(g_listHeard, heard);
}

TEST_F(ListViewControl, OneRowIsSelectedAtATimeByMessageClickOrKey) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES);
  for (int i = 0; i < 4; ++i) Add(u"Row", u"2D", i);
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  // In a single-selection list, selecting row 3 takes the selection from row 1, so the count stays
  // at 1.
  ListView_SetItemState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 3);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);

  RECT row2{};
  SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row2));
  const int y = (row2.top + row2.bottom) / 2;
  g_listHeard.clear();
  // x 100 is to the right of the check box, so the click selects the row and leaves its check
  // alone.
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 100, y, MK_LBUTTON);
  ks::ui::PostMouse(list, WM_LBUTTONUP, 100, y);
  Pump();
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 2);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 2);
  // Just the last line is compared, because the press also brings state changes before the click.
  EXPECT_EQ(g_listHeard.back(), "click 2");
  EXPECT_EQ(ListView_GetCheckState(list, 2), FALSE);

  // The previous press was at x 100, too far away for this one to make a double click with it.
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 8, y, MK_LBUTTON);  // on the check box
  Pump();
  EXPECT_EQ(ListView_GetCheckState(list, 2), TRUE);
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 8, y, MK_LBUTTON);  // the same place again: a double click
  Pump();
  EXPECT_EQ(g_listHeard.back(), "dblclk 2");

  // The up key moves selection and focus from row 2 to row 1, and the space key then toggles the
  // check of that row.
  ks::ui::PostKey(list, VK_UP);
  ks::ui::PostKey(list, VK_SPACE);
  Pump();
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
  EXPECT_EQ(ListView_GetCheckState(list, 1), TRUE);

  // The click aims at row 2, so a disabled list that still reacted would move the selection away
  // from row 1.
  EnableWindow(list, FALSE);
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 100, y, MK_LBUTTON);
  Pump();
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
}

TEST_F(ListViewControl, CtrlClicksAddAndRemoveRowsUnlessOneRowIsSelectedAtATime) {
  for (int i = 0; i < 3; ++i) Add(u"Row", u"2D", i);
  // Presses and releases at the row's middle with the given keys held, then pumps, so the
  // selection is settled before the next click. The target row has to be in view.
  auto clickRow = [&](HWND target, int row, WPARAM keys) {
    RECT r{};
    SendMessageW(target, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    ks::ui::PostMouse(target, WM_LBUTTONDOWN, 100, (r.top + r.bottom) / 2, MK_LBUTTON | keys);
    ks::ui::PostMouse(target, WM_LBUTTONUP, 100, (r.top + r.bottom) / 2, keys);
    Pump();
  };
  clickRow(list, 0, 0);
  clickRow(list, 2, MK_CONTROL);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1) << "a single-selection list";

  // The style changes while the window is alive, so the clicks below work only if the list looks
  // at its current style and not at the one it was created with.
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_SINGLESEL));
  clickRow(list, 0, 0);
  clickRow(list, 2, MK_CONTROL);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 2);
  // Ctrl on a row that is already selected takes it out and leaves row 2 as the one selected.
  clickRow(list, 0, MK_CONTROL);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 2) << "taken out again";
  clickRow(list, 1, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1) << "a plain click selects one row";
}

TEST_F(ListViewControl, PaintsTheHeaderRowsChecksAndSelection) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  Add(u"Bracket", u"3D", 1);
  Add(u"Plan", u"2D", 2);
  ListView_SetCheckState(list, 0, TRUE);
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  UpdateWindow(list);
  HDC dc = GetDC(list);
  RECT first{}, second{};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(GetPixel(dc, 200, 10), GetSysColor(COLOR_BTNFACE));  // the header band
  // x 390 is in the second column, near its right edge, and two pixels below the row's top, so the
  // probe meets the background and not the text.
  EXPECT_EQ(GetPixel(dc, 390, second.top + 2), GetSysColor(COLOR_HIGHLIGHT));  // the whole row
  EXPECT_EQ(GetPixel(dc, 390, first.top + 2), GetSysColor(COLOR_WINDOW));
  // The checked box holds dark pixels of its mark; the unchecked one none.
  const auto darkIn = [&](const RECT& row) {
    int dark = 0;
    for (int x = 4; x < 15; ++x)
      for (int y = row.top + 4; y < row.bottom - 4; ++y)
        if (GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT)) ++dark;
    return dark;
  };
  // A lower bound rather than an exact count, so the test does not fix the shape of the mark.
  EXPECT_GT(darkIn(first), 5);
  EXPECT_EQ(darkIn(second), 0);
  ReleaseDC(list, dc);
}

// What a change leaves to repaint: the changed row alone, it and the rows
// below when rows moved, nothing out of view, and nothing at all between
// WM_SETREDRAW FALSE and TRUE, which then repaints the whole list once.
TEST_F(ListViewControl, RepaintsOnlyWhatAChangeShowsAndNothingWhileRedrawIsHeld) {
  for (int i = 0; i < 20; ++i) Add(u"Row", u"3D", i + 1);
  // Reports the area waiting for repaint as "left,top,right,bottom" and then validates the whole
  // list. Each call therefore shows what changed since the previous one, and nothing is painted in
  // between.
  const auto pending = [&] {
    RECT update{};
    const BOOL any = GetUpdateRect(list, &update, FALSE);
    ValidateRect(list, nullptr);
    return any ? std::to_string(update.left) + "," + std::to_string(update.top) + "," +
                     std::to_string(update.right) + "," + std::to_string(update.bottom)
               : std::string("none");
  };
  const auto insertAt = [&](int row) {
    const LVITEMW item = Item(LVIF_TEXT, row, u"New");
    ListView_InsertItem(list, &item);
  };
  // Throws away what creating the list and adding the rows left to repaint.
  pending();
  // Rows of 18 pixels below the 20-pixel header; 150 pixels show rows 0 to 7.
  ListView_SetItemText(list, 2, 1, u"2D");
  // Row 2 starts at 20 + 2 * 18 = 56 and ends at 74. The area spans the full width although one
  // cell changed.
  EXPECT_EQ(pending(), "0,56,400,74") << "one cell: its row";
  ListView_SetItemState(list, 7, LVIS_SELECTED, LVIS_SELECTED);
  // Row 7 would run from 146 to 164, but the list ends at 150.
  EXPECT_EQ(pending(), "0,146,400,150") << "the part-shown last row";
  // Row 15 would start at 290, well below the 150 pixels shown.
  ListView_SetItemText(list, 15, 1, u"2D");
  EXPECT_EQ(pending(), "none") << "a row out of view";
  insertAt(3);
  // From the top of row 3, at 20 + 3 * 18 = 74, down to the bottom of the list.
  EXPECT_EQ(pending(), "0,74,400,150") << "an inserted row and those it moved";
  insertAt(ListView_GetItemCount(list));
  EXPECT_EQ(pending(), "none") << "appended out of view";
  // Scrolls row 20 into view, which moves row 0 out above it. The repaint caused by the scroll is
  // discarded on the next line.
  SendMessageW(list, LVM_ENSUREVISIBLE, 20, FALSE);
  pending();
  ListView_SetItemText(list, 0, 1, u"2D");
  EXPECT_EQ(pending(), "none") << "a row scrolled away";
  insertAt(0);
  EXPECT_EQ(pending(), "0,0,400,150") << "a row above the view moves every shown row";

  // While redraw is held, a changed text, an insertion and two kinds of deletion leave nothing to
  // repaint; without the hold, emptying the list would.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_SetItemText(list, 14, 1, u"2D");
  insertAt(14);
  ListView_DeleteItem(list, 14);
  ListView_DeleteAllItems(list);
  EXPECT_EQ(pending(), "none");
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The list does not keep track of what changed during the hold; turning redraw on again marks
  // its whole area.
  EXPECT_EQ(pending(), "0,0,400,150");
}

}  // namespace
