// The list view as the library draws and reads it: owner-drawn rows, sorted
// insertion and sorting by item data, hit tests, image lists, and the
// notifications of activation, keys, column clicks, drags and right clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/parent_window.h"

namespace {

// Lines such as "click 0" or "key 13" in the order the parent heard them, so a test can compare a
// whole sequence at once.
std::vector<std::string> g_ownerHeard;
// The rows the list asked its owner to draw, in drawing order. Tests clear it before a repaint
// they want to look at alone.
std::vector<int> g_drawnRows;

// Plays the owner. It paints every row it is handed black, which a pixel test can recognise, and
// turns the notifications it knows into lines of text.
LRESULT OwnerProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    EXPECT_EQ(draw->CtlType, ODT_LISTVIEW);
    g_drawnRows.push_back(static_cast<int>(draw->itemID));
    FillRect(draw->hDC, &draw->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    // These records all begin with an NMHDR, so the code can be read before the rest. A key
    // notification has its key where the others have an item, which is why it is read through
    // NMLVKEYDOWN.
    const auto* note = reinterpret_cast<const NMITEMACTIVATE*>(l);
    const UINT code = note->hdr.code;
    std::string line = code == LVN_ITEMACTIVATE ? "activate"
                       : code == LVN_KEYDOWN    ? "key " + std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(l)->wVKey)
                       : code == LVN_COLUMNCLICK ? "column " + std::to_string(note->iSubItem)
                       : code == LVN_BEGINDRAG   ? "drag"
                       : code == NM_RCLICK       ? "rclick"
                       : code == NM_CLICK        ? "click"
                       : code == NM_DBLCLK       ? "dblclk"
                                                 : "";
    // Other notifications, such as state changes, are dropped here, so the expected sequences need
    // not mention them.
    if (line.empty()) return 0;
    // Key and column lines already carry their number; the rest get the row.
    if (code != LVN_KEYDOWN && code != LVN_COLUMNCLICK) line += " " + std::to_string(note->iItem);
    g_ownerHeard.push_back(line);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

class ListViewOwnerDraw : public ::testing::Test {
 protected:
  // Returns nothing because ASSERT_NE leaves the function with a bare return. Tests use the list
  // and parent members instead.
  void Make(DWORD style) {
    InitCommonControls();
    parent = ks::testing::NewParentWindow(420, 220, OwnerProc);
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 400, 200, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Two columns of 200 pixels fill the 400-pixel list, so x below 200 is the first column and x
    // from 200 on is the second.
    for (int column = 0; column < 2; ++column) {
      LVCOLUMNW info{};
      info.mask = LVCF_WIDTH | LVCF_TEXT;
      info.cx = 200;
      info.pszText = const_cast<LPWSTR>(column ? u"Type" : u"Name");
      ListView_InsertColumn(list, column, &info);
    }
    // Cleared last, so nothing heard or drawn while the list was being set up counts in a test.
    g_ownerHeard.clear();
    g_drawnRows.clear();
  }
  void TearDown() override {
    // The parent is null when Make never ran or when a test destroyed the window itself.
    if (parent) DestroyWindow(parent);
  }
  // 65535 appends up to that many rows; an index past the count appends whatever the count.
  int Append(const char16_t* text, LPARAM data, int at = 65535) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = data;
    return ListView_InsertItem(list, &item);
  }
  std::u16string Text(int row) {
    WCHAR text[32];
    ListView_GetItemText(list, row, 0, text, 32);
    return text;
  }
  // Gives a y in client coordinates, ready for posting mouse messages. LVM_GETITEMRECT reads from
  // rect.left which part is wanted, and the zero there asks for the bounds of the whole row.
  int MiddleOf(int row) {
    RECT rect{};
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    return (rect.top + rect.bottom) / 2;
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HWND parent = nullptr;
  HWND list = nullptr;
};

TEST_F(ListViewOwnerDraw, TheOwnerDrawsOnlyTheVisibleRowsOfAHundredThousand) {
  Make(LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
  // The index lies beyond any count reached here, so each row is appended and the returned index
  // has to equal i.
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(Append(u"Part", i, 0x7FFFFFFF), i);
  EXPECT_EQ(ListView_GetItemCount(list), 100000);
  // Paints at once instead of waiting for the queue, so g_drawnRows is complete on the next line.
  UpdateWindow(list);
  // 200 pixels less the 20 of the header, 18 a row: the rows 0 to 9 show, the tenth in part.
  ASSERT_EQ(g_drawnRows.size(), 10u);
  EXPECT_EQ(g_drawnRows.front(), 0);
  HDC dc = GetDC(list);
  EXPECT_EQ(GetPixel(dc, 100, MiddleOf(0)), RGB(0, 0, 0));
  ReleaseDC(list, dc);

  SendMessageW(list, LVM_ENSUREVISIBLE, 99999, FALSE);
  // Emptied between the scroll and the repaint, so the rows recorded below belong to the new view.
  g_drawnRows.clear();
  UpdateWindow(list);
  ASSERT_FALSE(g_drawnRows.empty());
  EXPECT_EQ(g_drawnRows.back(), 99999);
}

TEST_F(ListViewOwnerDraw, SortedInsertionAndSortingByItemData) {
  Make(LVS_SORTASCENDING);
  // Append asks for the end each time, but the sorted style chooses the place. The data is the
  // first letter's code: 100, 65, 99 and 66.
  for (const char16_t* name : {u"delta", u"Alpha", u"charlie", u"Bravo"}) Append(name, name[0]);
  EXPECT_EQ(Text(0), u"Alpha");
  EXPECT_EQ(Text(1), u"Bravo");
  EXPECT_EQ(Text(3), u"delta");
  // Descending by the item data (the first letter's code), stable.
  const PFNLVCOMPARE descending = [](LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); };
  EXPECT_TRUE(SendMessageW(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(descending)));
  EXPECT_EQ(Text(0), u"delta");
  EXPECT_EQ(Text(3), u"Alpha");
  // Without a compare function the sort is refused.
  EXPECT_FALSE(SendMessageW(list, LVM_SORTITEMS, 1, 0));
}

TEST_F(ListViewOwnerDraw, HitTestsNameTheStateIconTheIconTheLabelAndOutside) {
  Make(0);
  HIMAGELIST small = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  HIMAGELIST states = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  // The result is the list set before, and there was none.
  EXPECT_EQ(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small)), 0);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(states));
  EXPECT_EQ(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(small));
  Append(u"Bracket", 1);
  Append(u"Plan", 2);
  const int y = MiddleOf(1);
  struct Case {
    int x, y;
    UINT flags;
    int row, column;
  };
  // In a row the 16-pixel state icon comes first, then the small icon, then the label, so 8, 25
  // and 100 hit one each. x 300 misses the row but still names column 1; y 190 is below both rows
  // and y 5 is in the header.
  for (const Case& c : {Case{8, y, LVHT_ONITEMSTATEICON, 1, 0}, Case{25, y, LVHT_ONITEMICON, 1, 0},
                        Case{100, y, LVHT_ONITEMLABEL, 1, 0}, Case{300, y, LVHT_NOWHERE, -1, 1},
                        Case{100, 190, LVHT_NOWHERE, -1, -1}, Case{100, 5, LVHT_ABOVE, -1, -1},
                        Case{-3, y, LVHT_TOLEFT, -1, -1}}) {
    LVHITTESTINFO hit{};
    hit.pt = {c.x, c.y};
    EXPECT_EQ(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.row) << c.x << "," << c.y;
    EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
    EXPECT_EQ(hit.iSubItem, c.column) << c.x << "," << c.y;
  }
  // With full-row select the second column is the row's label too.
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
  LVHITTESTINFO hit{};
  hit.pt = {300, y};
  EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL);
  DestroyWindow(parent);
  // Tells TearDown that the window is already gone.
  parent = nullptr;
  ImageList_Destroy(small);
  ImageList_Destroy(states);
}

TEST_F(ListViewOwnerDraw, ActivationKeysColumnsDragsAndRightClicksAreHeard) {
  Make(LVS_SINGLESEL);
  Append(u"Bracket", 1);
  Append(u"Plan", 2);
  const int y0 = MiddleOf(0), y1 = MiddleOf(1);
  // The input is posted first and pumped in one go, so the expected list also fixes the order: the
  // second press gives "activate 0" before "dblclk 0", and Return gives "key 13" before its own
  // activation.
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 100, y0, MK_LBUTTON);
  ks::ui::PostMouse(list, WM_LBUTTONUP, 100, y0);
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 100, y0, MK_LBUTTON);  // a double click
  ks::ui::PostMouse(list, WM_LBUTTONUP, 100, y0);
  ks::ui::PostKey(list, VK_RETURN);
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 250, 10, MK_LBUTTON);  // the second column's header
  ks::ui::PostMouse(list, WM_LBUTTONUP, 250, 10);
  Pump();
  EXPECT_EQ(g_ownerHeard, (std::vector<std::string>{"click 0", "activate 0", "dblclk 0", "key 13", "activate 0",
                                                    "column 1"}));
  g_ownerHeard.clear();
  ks::ui::PostMouse(list, WM_LBUTTONDOWN, 100, y1, MK_LBUTTON);
  ks::ui::PostMouse(list, WM_MOUSEMOVE, 102, y1, MK_LBUTTON);  // within the drag distance
  // Ten pixels from the press, which is far enough to start the drag; the 2 pixels before it were
  // not.
  ks::ui::PostMouse(list, WM_MOUSEMOVE, 110, y1, MK_LBUTTON);
  ks::ui::PostMouse(list, WM_MOUSEMOVE, 130, y1, MK_LBUTTON);  // one drag only
  ks::ui::PostMouse(list, WM_LBUTTONUP, 130, y1);
  ks::ui::PostMouse(list, WM_RBUTTONDOWN, 100, y0, MK_RBUTTON);
  Pump();
  // "click 1" comes before "drag 1", so the click is reported on the press and does not wait for
  // the button to be released.
  EXPECT_EQ(g_ownerHeard, (std::vector<std::string>{"click 1", "drag 1", "rclick 0"}));
  // The list selects one row at a time, so row 0 has replaced row 1, which the drag began on.
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);  // the right click selected its row
}

}  // namespace
