// The tab strip: items, the selected item's window in the client area,
// clicks and releases reported to the parent, and what it paints.
#include "platform/ui/tab_strip.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The parent's window procedure is a lambda without captures and cannot reach the fixture, so the
// notifications are kept in a static list. It outlives each test, which is why SetUp clears it.
std::vector<NMTABSTRIP>& Notes() {
  static std::vector<NMTABSTRIP> notes;
  return notes;
}

// A strip of 600 by 400 sits in a parent that records its notifications, with three hidden panes
// to give to the items. The helpers wrap the strip's messages; items are told apart by their tags,
// which stay with them when their positions change.
class TabStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Notes().clear();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // The structure is copied because the sender's pointer is good only while the message is
      // being handled.
      if (m == WM_NOTIFY) Notes().push_back(*reinterpret_cast<const NMTABSTRIP*>(lp));
      return DefWindowProcW(w, m, wp, lp);
    };
    wc.lpszClassName = u"TabStripTestParent";
    // The class stays registered for the whole process, so from the second test on this call fails
    // and the first registration serves.
    RegisterClassExW(&wc);
    parent_ = CreateWindowExW(0, u"TabStripTestParent", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
    // For a child window the menu argument is its control id; the 100 comes back as idFrom in the
    // notifications.
    strip_ = CreateWindowExW(0, KS_TABSTRIP_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, parent_,
                             reinterpret_cast<HMENU>(100), nullptr, nullptr);
    for (int i = 0; i < 3; ++i)
      panes_[i] = CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 10, 10, strip_, nullptr, nullptr, nullptr);
  }
  // Destroying the parent takes the strip and its panes along.
  void TearDown() override { DestroyWindow(parent_); }

  int Insert(int at, const char16_t* text, HWND pane, LPARAM tag, HICON icon = nullptr) {
    KSTABITEM item{};
    item.mask = TSIF_TEXT | TSIF_WINDOW | TSIF_TAG | TSIF_ICON;
    item.text = const_cast<LPWSTR>(text);
    item.window = pane;
    item.tag = tag;
    item.icon = icon;
    return static_cast<int>(SendMessageW(strip_, TSM_INSERTITEM, at, reinterpret_cast<LPARAM>(&item)));
  }
  // The answer -1 marks a failed read; the tags used by the tests are 0 and above.
  LPARAM TagAt(int at) {
    KSTABITEM item{};
    item.mask = TSIF_TAG;
    return SendMessageW(strip_, TSM_GETITEM, at, reinterpret_cast<LPARAM>(&item)) ? item.tag : -1;
  }
  std::vector<LPARAM> Tags() {
    std::vector<LPARAM> tags;
    for (int i = 0; i < SendMessageW(strip_, TSM_GETITEMCOUNT, 0, 0); ++i) tags.push_back(TagAt(i));
    return tags;
  }
  int Selected() { return static_cast<int>(SendMessageW(strip_, TSM_GETCURSEL, 0, 0)); }
  RECT ItemRect(int at) {
    RECT r{};
    SendMessageW(strip_, TSM_GETITEMRECT, at, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HWND parent_ = nullptr;
  HWND strip_ = nullptr;
  HWND panes_[3] = {};
};

TEST_F(TabStripTest, ItemsAreInsertedMovedAndRemovedWithTheSelectionFollowing) {
  EXPECT_EQ(Insert(0, u"Home", panes_[0], 0), 0);
  EXPECT_EQ(Insert(99, u"Library", panes_[1], 5), 1);  // past the end: appended
  EXPECT_EQ(Insert(1, u"Docs", panes_[2], 15), 1);
  EXPECT_EQ(Tags(), (std::vector<LPARAM>{0, 15, 5}));
  WCHAR text[4];
  KSTABITEM read{};
  read.mask = TSIF_TEXT | TSIF_CLOSABLE;
  read.text = text;
  // Four characters hold three letters and the closing null, so "Library" comes back as "Lib".
  read.textMax = 4;
  ASSERT_TRUE(SendMessageW(strip_, TSM_GETITEM, 2, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(ks::WView(text), u"Lib");  // cut to the buffer
  EXPECT_FALSE(read.closable);
  KSTABITEM closable{};
  // The mask names the closable flag alone, so the zeroed text, window and tag of this structure
  // are not meant to replace the item's own.
  closable.mask = TSIF_CLOSABLE;
  closable.closable = TRUE;
  SendMessageW(strip_, TSM_SETITEM, 2, reinterpret_cast<LPARAM>(&closable));
  SendMessageW(strip_, TSM_GETITEM, 2, reinterpret_cast<LPARAM>(&read));
  EXPECT_TRUE(read.closable);
  EXPECT_FALSE(SendMessageW(strip_, TSM_GETITEM, 3, reinterpret_cast<LPARAM>(&read)));

  // Moves keep the selected item selected: (from, to, order, selected).
  EXPECT_EQ(SendMessageW(strip_, TSM_SETCURSEL, 1, 0), -1);
  // The moves build on each other, starting from 0, 15, 5. Taking out the first and putting it at
  // 2 gives 15, 5, 0; the target 9 is cut to the end and gives 5, 0, 15; the last two bring 15 to
  // the front and then 5 before it.
  struct Move {
    int from, to;
    std::vector<LPARAM> order;
    LPARAM selectedTag;
  } moves[] = {{0, 2, {15, 5, 0}, 15}, {0, 9, {5, 0, 15}, 15}, {2, 0, {15, 5, 0}, 15}, {1, 0, {5, 15, 0}, 15}};
  for (const Move& m : moves) {
    EXPECT_TRUE(SendMessageW(strip_, TSM_MOVEITEM, m.from, m.to));
    EXPECT_EQ(Tags(), m.order) << m.from << " to " << m.to;
    EXPECT_EQ(TagAt(Selected()), m.selectedTag) << m.from << " to " << m.to;
  }
  // A source past the end is refused, unlike a target past the end, which is cut to the last
  // place.
  EXPECT_FALSE(SendMessageW(strip_, TSM_MOVEITEM, 3, 0));
  EXPECT_EQ(SendMessageW(strip_, TSM_SETCURSEL, 3, 0), -1);  // past the end: nothing changes
  EXPECT_EQ(TagAt(Selected()), 15);

  // The order is now 5, 15, 0. Removing the 5 shifts the selected item from index 1 to 0, so the
  // stored index has to follow it.
  EXPECT_TRUE(SendMessageW(strip_, TSM_DELETEITEM, 0, 0));  // before the selection
  EXPECT_EQ(TagAt(Selected()), 15);
  // No neighbour takes over when the selected item is removed, and its pane is hidden.
  EXPECT_TRUE(SendMessageW(strip_, TSM_DELETEITEM, Selected(), 0));
  EXPECT_EQ(Selected(), -1);
  EXPECT_FALSE(IsWindowVisible(panes_[2]));
  EXPECT_TRUE(SendMessageW(strip_, TSM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(strip_, TSM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_TRUE(Notes().empty());  // a program's changes are not reported
}

TEST_F(TabStripTest, SelectedWindowFillsTheClientAreaBelowTheHeader) {
  Insert(0, u"Home", panes_[0], 0);
  Insert(1, u"Library", panes_[1], 5);
  SendMessageW(strip_, TSM_SETCURSEL, 1, 0);
  const int header = static_cast<int>(SendMessageW(strip_, TSM_GETHEADERHEIGHT, 0, 0));
  EXPECT_GT(header, 16);
  RECT placed;
  GetWindowRect(panes_[1], &placed);
  // The pane's screen rectangle is turned into the strip's coordinates; a RECT is converted as its
  // two corner points.
  MapWindowPoints(nullptr, strip_, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.top, header);
  EXPECT_EQ(placed.right - placed.left, 600);
  EXPECT_EQ(placed.bottom - placed.top, 400 - header);
  EXPECT_TRUE(IsWindowVisible(panes_[1]));
  EXPECT_FALSE(IsWindowVisible(panes_[0]));

  // The margins run left, top, right, bottom. Top and bottom of the header come to 5 + 1 = 6, yet
  // its height grows by 4, so the new margins replace those already in force instead of adding to
  // them.
  RECT header_margins{4, 5, 4, 1}, client_margins{3, 3, 3, 3};
  SendMessageW(strip_, TSM_SETMARGINS, TSMARGIN_HEADER, reinterpret_cast<LPARAM>(&header_margins));
  SendMessageW(strip_, TSM_SETMARGINS, TSMARGIN_CLIENT, reinterpret_cast<LPARAM>(&client_margins));
  EXPECT_EQ(SendMessageW(strip_, TSM_GETHEADERHEIGHT, 0, 0), header + 4);
  // Resizing has to lay out the selected pane anew: inside margins of 3 its right edge is 500 - 3
  // = 497 and its bottom 300 - 3 = 297.
  MoveWindow(strip_, 0, 0, 500, 300, TRUE);
  GetWindowRect(panes_[1], &placed);
  MapWindowPoints(nullptr, strip_, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 3);
  EXPECT_EQ(placed.top, header + 4 + 3);
  EXPECT_EQ(placed.right, 497);
  EXPECT_EQ(placed.bottom, 297);
  // The first tab starts at the header's left margin.
  EXPECT_EQ(ItemRect(0).left, 4);
  EXPECT_EQ(ItemRect(1).left, ItemRect(0).right);  // side by side
}

TEST_F(TabStripTest, ClickSelectsAndReleasesAreReported) {
  Insert(0, u"Home", panes_[0], 0);
  Insert(1, u"Library", panes_[1], 5);
  const RECT second = ItemRect(1);
  const int x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
  // Five messages give four notifications: the first press reports the change, the second press
  // nothing, and each of the three releases is reported.
  ks::ui::PostMouse(strip_, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  ks::ui::PostMouse(strip_, WM_LBUTTONUP, x, y);
  ks::ui::PostMouse(strip_, WM_LBUTTONDOWN, x, y, MK_LBUTTON);  // already selected: no change to report
  ks::ui::PostMouse(strip_, WM_RBUTTONUP, x, y, MK_CONTROL);
  ks::ui::PostMouse(strip_, WM_RBUTTONUP, 590, 390);
  Pump();
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(IsWindowVisible(panes_[1]));
  ASSERT_EQ(Notes().size(), 4u);
  EXPECT_EQ(Notes()[0].hdr.code, TSN_SELCHANGE);
  EXPECT_EQ(Notes()[0].item, 1);
  EXPECT_EQ(Notes()[0].hdr.idFrom, 100u);
  EXPECT_EQ(Notes()[1].hdr.code, TSN_MOUSEUP);
  EXPECT_EQ(Notes()[1].button, TSB_LEFT);
  EXPECT_EQ(Notes()[2].button, TSB_RIGHT);
  EXPECT_EQ(Notes()[2].item, 1);
  // The Control flag in the posted message arrives as 2 in the shift value.
  EXPECT_EQ(Notes()[2].shift, 2);
  // The point comes back in the strip's own coordinates, just as it was posted.
  EXPECT_EQ(Notes()[2].point.x, x);
  EXPECT_EQ(Notes()[3].item, -1);  // released over no tab
}

TEST_F(TabStripTest, PaintsTabsCaptionsAndModuleIcons) {
  // The address of this static identifies the module the test is built into, and the icon is
  // loaded from that module's resources.
  static const int anchor = 0;
  HICON red = LoadIconW(ks::ModuleHandleOf(&anchor), KsIntResource(472));
  ASSERT_NE(red, nullptr);
  Insert(0, u"Home", panes_[0], 0, red);
  Insert(1, u"Library", panes_[1], 5);
  SendMessageW(strip_, TSM_SETCURSEL, 0, 0);
  ShowWindow(panes_[0], SW_HIDE);  // leave the client area to the strip
  UpdateWindow(strip_);
  HDC dc = GetDC(strip_);
  const RECT home = ItemRect(0), library = ItemRect(1);
  RECT margins{};
  // The icon is drawn inside the button margins, so its sample point is counted from them and not
  // from the tab's corner.
  SendMessageW(strip_, TSM_GETMARGINS, TSMARGIN_BUTTON, reinterpret_cast<LPARAM>(&margins));
  EXPECT_EQ(GetPixel(dc, home.left + margins.left + 8, home.top + margins.top + 8), RGB(255, 0, 0));  // the icon
  EXPECT_EQ(GetPixel(dc, home.left + 2, home.bottom - 2), GetSysColor(COLOR_WINDOW));                   // selected
  EXPECT_EQ(GetPixel(dc, library.left + 2, library.bottom - 2), GetSysColor(COLOR_3DLIGHT));
  int dark = 0;  // the caption's strokes
  // Two rows at the top and bottom are left out to keep the tab's edges from being counted. What
  // remains with a red value under 100 is taken as text, and more than 20 such pixels mean that
  // the caption was drawn.
  for (int x = library.left; x < library.right; ++x)
    for (int y = library.top + 2; y < library.bottom - 2; ++y)
      if (GetRValue(GetPixel(dc, x, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  ReleaseDC(strip_, dc);
  DestroyIcon(red);
}

}  // namespace
