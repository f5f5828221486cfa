// The header control: items inserted and read back, the layout its parent
// asks for, clicks heard only with HDS_BUTTONS, and the font it keeps.
#include "platform/ui/header_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/parent_window.h"

namespace {

// Holds the indexes of clicked items in the order HeaderParentProc hears them. It is global
// because a plain window procedure has no access to the fixture, and Make empties it so one
// header's clicks do not count for the next.
std::vector<int> g_headerClicks;

LRESULT HeaderParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // The order of the two checks matters: l points to an NMHDR only in WM_NOTIFY, and the record
  // may be read as the larger NMHEADERW only once the code says it is an item click.
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(l)->code == HDN_ITEMCLICKW) {
    g_headerClicks.push_back(reinterpret_cast<const NMHEADERW*>(l)->iItem);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

class HeaderControl : public ::testing::Test {
 protected:
  // Stores a new parent in the fixture on each call without looking at the old one, so a test that
  // calls it twice destroys the earlier parent first.
  HWND Make(DWORD style) {
    InitCommonControls();
    parent = ks::testing::NewParentWindow(300, 200, HeaderParentProc);
    g_headerClicks.clear();
    return CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 24, parent, nullptr, nullptr,
                           nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Returns the index the control reports, or -1 if it refuses. The item can live on the stack
  // because SendMessageW returns after the control has handled it.
  static int Insert(HWND header, int at, const char16_t* text, int width) {
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = width;
    item.pszText = const_cast<LPWSTR>(text);
    item.fmt = HDF_STRING;
    return static_cast<int>(SendMessageW(header, HDM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&item)));
  }

  HWND parent = nullptr;
};

TEST_F(HeaderControl, ItemsLayoutAndFont) {
  HWND header = Make(HDS_BUTTONS);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Insert(header, 0, u"Folders", 500), 0);
  EXPECT_EQ(Insert(header, 9, u"Size", 80), 1);  // past the end: appended
  // Inserting at 0 moves the others along: Kind is now 0, Folders 1 and Size 2, so the read of
  // index 1 below expects Folders.
  EXPECT_EQ(Insert(header, 0, u"Kind", 60), 0);
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  WCHAR text[16];
  HDITEMW read{};
  read.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  read.pszText = text;
  read.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(std::u16string(text), u"Folders");
  EXPECT_EQ(read.cxy, 500);
  EXPECT_EQ(read.fmt, HDF_STRING);
  // With three items the last index is 2, so 3 is the first one refused.
  EXPECT_FALSE(SendMessageW(header, HDM_GETITEMW, 3, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(SendMessageW(header, HDM_INSERTITEMW, 0, 0), -1);

  // The layout: the band at the top of the rectangle, as high as the font's line and some.
  auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(SendMessageW(header, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  HDC dc = GetDC(header);
  // The font goes into the DC before measuring, or the metrics would describe whatever font the DC
  // started with.
  SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ReleaseDC(header, dc);
  // The rectangle starts away from the origin, so a layout that ignored its left or top would
  // show. Its width is 210 - 10 = 200.
  RECT area{10, 20, 210, 320};
  WINDOWPOS place{};
  HDLAYOUT layout{&area, &place};
  ASSERT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
  EXPECT_EQ(place.x, 10);
  EXPECT_EQ(place.y, 20);
  EXPECT_EQ(place.cx, 200);
  EXPECT_EQ(place.cy, metrics.tmHeight + 6);
  // The control also moves the top of the caller's rectangle below the band, which leaves the
  // parent the space that remains.
  EXPECT_EQ(area.top, 20 + place.cy);
  HDLAYOUT half{&area, nullptr};
  EXPECT_FALSE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&half)));
}

TEST_F(HeaderControl, ClicksAreHeardOnlyWithButtons) {
  for (const DWORD style : {HDS_BUTTONS, HDS_HORZ}) {
    HWND header = Make(style);
    Insert(header, 0, u"Name", 100);
    Insert(header, 1, u"Type", 100);
    // The items cover x 0 to 99 and 100 to 199, so 150 falls in item 1 and 250 in none.
    ks::ui::PostMouse(header, WM_LBUTTONDOWN, 150, 10, MK_LBUTTON);
    ks::ui::PostMouse(header, WM_LBUTTONUP, 150, 10);
    ks::ui::PostMouse(header, WM_LBUTTONDOWN, 250, 10, MK_LBUTTON);  // past the items
    Pump();
    EXPECT_EQ(g_headerClicks, style == HDS_BUTTONS ? std::vector<int>{1} : std::vector<int>{}) << style;
    // The parent goes before the next Make overwrites its handle, and the null keeps a destroyed
    // handle from reaching TearDown.
    DestroyWindow(parent);
    parent = nullptr;
  }
}

}  // namespace
