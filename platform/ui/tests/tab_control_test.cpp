// The tab control: items inserted where asked (clamped to the count), the
// selection set quietly or chosen by clicks, arrows and Ctrl+Tab with
// TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE, and its tabs drawn.
#include "platform/ui/tab_control.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tests/control_test_parent.h"

namespace {

using control_test::HeardList;

// A fresh tab control sits in a test parent that keeps the messages it hears in HeardList. The
// tests drive the control by messages and posted input, then compare its state with what the
// parent was told.
class TabControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // The common control classes have to be registered before a window of WC_TABCONTROLW can be
    // created.
    InitCommonControls();
    parent_ = control_test::MakeParent();
    tabs_ = CreateWindowExW(0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 300, 200, parent_,
                            reinterpret_cast<HMENU>(246), nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  LRESULT Insert(WPARAM at, const char16_t* text, LPARAM data = 0) {
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // The structure serves for reading and writing, so its text pointer is not const; an insertion
    // only reads it.
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = data;
    return SendMessageW(tabs_, TCM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&item));
  }
  std::u16string TextAt(WPARAM at) {
    WCHAR text[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    // The "?" stands for a refused message, so it cannot be taken for a tab with empty text.
    return SendMessageW(tabs_, TCM_GETITEMW, at, reinterpret_cast<LPARAM>(&item)) ? std::u16string(text) : u"?";
  }
  LRESULT Selected() { return SendMessageW(tabs_, TCM_GETCURSEL, 0, 0); }
  // Only WM_NOTIFY entries count here. The kept code is narrowed to 16 bits and sign-extended,
  // since notification codes are negative: 0xFDD9 becomes -551 and then 0xFFFFFDD9, which compares
  // equal to the unsigned constant.
  std::vector<UINT> Notes() {
    std::vector<UINT> codes;
    for (const auto& h : HeardList())
      if (h.message == WM_NOTIFY) codes.push_back(static_cast<UINT>(static_cast<int>(static_cast<short>(h.code))));
    return codes;
  }
  HWND parent_ = nullptr, tabs_ = nullptr;
};

TEST_F(TabControl, InsertsWhereAskedWithinTheCountAndSelectsQuietly) {
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Insert(5, u"General"), 0);  // past the end: at the count
  EXPECT_EQ(Selected(), 0);              // the first item is selected
  EXPECT_EQ(Insert(9, u"Detail"), 1);
  EXPECT_EQ(Insert(0, u"First"), 0);
  EXPECT_EQ(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(TextAt(0), u"First");
  EXPECT_EQ(TextAt(2), u"Detail");
  EXPECT_EQ(Selected(), 1);  // "General" stays selected as it moves along
  // The answer is the selection before the call, here 1.
  EXPECT_EQ(SendMessageW(tabs_, TCM_SETCURSEL, 2, 0), 1);
  // With three items 7 is out of range: the answer is -1 and tab 2 stays selected.
  EXPECT_EQ(SendMessageW(tabs_, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_EQ(Selected(), 2);
  // A null item is refused and nothing is inserted.
  EXPECT_EQ(SendMessageW(tabs_, TCM_INSERTITEMW, 0, 0), -1);
  // Neither the insertions nor the selection set by message reached the parent as a notification.
  EXPECT_TRUE(HeardList().empty());
}

TEST_F(TabControl, ClicksArrowsAndCtrlTabChooseWithTheParentTold) {
  Insert(0, u"One");
  Insert(1, u"Two");
  Insert(2, u"Three");
  RECT second{};
  ASSERT_TRUE(SendMessageW(tabs_, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  ks::ui::PostMouse(tabs_, WM_LBUTTONDOWN, second.left + 3, second.top + 3, MK_LBUTTON);
  control_test::Pump();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Notes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  // Control stays down over both Tabs, so the selection goes from 1 to 2 and then wraps to 0. It
  // is released before the arrow key, which is tried by itself.
  ks::ui::PostKeyDown(tabs_, VK_CONTROL);
  ks::ui::PostKey(tabs_, VK_TAB);
  ks::ui::PostKey(tabs_, VK_TAB);  // round the row
  ks::ui::PostKeyUp(tabs_, VK_CONTROL);
  control_test::Pump();
  EXPECT_EQ(Selected(), 0);
  ks::ui::PostKey(tabs_, VK_RIGHT);
  control_test::Pump();
  EXPECT_EQ(Selected(), 1);

  // The notes of the earlier changes are dropped, so the last comparison sees one key press only.
  HeardList().clear();
  // TRUE in answer to TCN_SELCHANGING forbids the change, so TCN_SELCHANGE never follows.
  control_test::NotifyAnswer() = TRUE;  // the parent keeps the page
  ks::ui::PostKey(tabs_, VK_RIGHT);
  control_test::Pump();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Notes(), (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabControl, DrawsTheSelectedTabOpenOntoItsPage) {
  Insert(0, u"General");
  Insert(1, u"More");
  UpdateWindow(tabs_);
  RECT first{}, second{};
  SendMessageW(tabs_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageW(tabs_, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(second.left, first.right);
  HDC dc = GetDC(tabs_);
  // Two pixels above its lower edge the selected tab, the first inserted, already has the window
  // colour, while its neighbour has the button face.
  EXPECT_EQ(GetPixel(dc, first.left + 2, first.bottom - 2), GetSysColor(COLOR_WINDOW));   // selected
  EXPECT_EQ(GetPixel(dc, second.left + 2, second.bottom - 2), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(tabs_, dc);
  RECT page{0, 0, 300, 200};
  // With FALSE the message turns the rectangle of the whole control into that of the page, which
  // has to begin below the tabs.
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  EXPECT_GT(page.top, first.bottom);
}

}  // namespace
