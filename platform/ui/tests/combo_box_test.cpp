// The combo box: its entries and selection by message, the dropped list by
// click and keys, what the parent hears and what is painted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr int kComboId = 1201;
// The window procedure is a plain function, so its record lives outside the fixture. Codes are
// kept in the order they arrive, which lets a test compare the whole sequence at once.
std::vector<WORD> gHeard;  // the parent's WM_COMMAND codes from the box

// WM_COMMAND carries the control id in the low word and the notification code in the high word.
// The code is recorded and the message still goes on to the default handling.
LRESULT ComboParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_COMMAND && LOWORD(w) == kComboId) gHeard.push_back(HIWORD(w));
  return DefWindowProcW(window, message, w, l);
}

// Posted input has no effect until this runs. It empties the queue without waiting and returns
// when nothing is left. Keys are not translated into characters here, so the box has to act on the
// key messages themselves.
void PumpComboMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ComboParentProc;
    wc.lpszClassName = u"ComboTestParent";
    // SetUp runs for every test, so the class may already exist from an earlier one. The result is
    // therefore not checked, and the first registration serves the later tests.
    RegisterClassExW(&wc);
    parent_ = CreateWindowExW(0, u"ComboTestParent", u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control id, the one ComboParentProc
    // compares with. The cast through INT_PTR widens the int to pointer size first.
    combo_ = CreateWindowExW(0, WC_COMBOBOXW, nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 160, 22,
                             parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
    ASSERT_NE(combo_, nullptr);
    for (const WCHAR* text : {u"World", u"Datum A", u"Datum B"}) Send(CB_ADDSTRING, 0, Text(text));
    // Whatever the parent heard while the box was created and filled is dropped, so each test
    // starts with an empty record.
    gHeard.clear();
  }
  // Destroying the parent takes the box with it. The queue is emptied next so that leftovers don't
  // reach the following test, and the record is cleared last because that pumping may still add to
  // it.
  void TearDown() override {
    DestroyWindow(parent_);
    PumpComboMessages();
    gHeard.clear();
  }

  static LPARAM Text(const WCHAR* text) { return reinterpret_cast<LPARAM>(text); }
  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(combo_, message, w, l); }
  // Asks for the length, makes room for the terminator as well, then cuts the string to the count
  // the box reports as copied. The index must name an entry: CB_ERR is -1, so the size would wrap
  // to 0 and the final resize would throw.
  std::u16string EntryText(WPARAM index) {
    std::u16string text(static_cast<size_t>(Send(CB_GETLBTEXTLEN, index)) + 1, u'?');
    text.resize(static_cast<size_t>(Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  std::u16string Shown() {
    WCHAR text[64] = {};
    GetWindowTextW(combo_, text, 64);
    return text;
  }
  // The list window exists only while it is dropped, so it is asked for anew each time, and null
  // means closed. cbSize has to be set before the call.
  HWND List() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetComboBoxInfo(combo_, &info));
    return info.hwndList;
  }

  HWND parent_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(ComboBoxTest, EntriesKeepTheirOrderDataAndSelection) {
  EXPECT_EQ(Send(CB_GETCOUNT), 3);
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(CB_INSERTSTRING, 1, Text(u"Frame")), 1);
  // An index of -1 appends. The entries are now World, Frame, Datum A, Datum B, Last, so the new
  // one is at 4, while index 9 on the next line lies beyond the end and is refused.
  EXPECT_EQ(Send(CB_INSERTSTRING, static_cast<WPARAM>(-1), Text(u"Last")), 4);
  EXPECT_EQ(Send(CB_INSERTSTRING, 9, Text(u"Far")), CB_ERR);
  EXPECT_EQ(EntryText(1), u"Frame");
  EXPECT_EQ(EntryText(4), u"Last");
  EXPECT_EQ(Send(CB_GETLBTEXTLEN, 5), CB_ERR);
  // Item data holds a whole pointer.
  const auto wide = static_cast<LPARAM>(INT64_C(0x123456789A));
  // The value needs more than 32 bits; a slot of 32 bits would give back 0x3456789A.
  EXPECT_EQ(Send(CB_SETITEMDATA, 2, wide), CB_OKAY);
  EXPECT_EQ(Send(CB_GETITEMDATA, 2), wide);
  EXPECT_EQ(Send(CB_SETITEMDATA, 7, 1), CB_ERR);
  EXPECT_EQ(Send(CB_GETITEMDATA, 7), CB_ERR);
  // The selection follows its entry through inserts and deletes.
  EXPECT_EQ(Send(CB_SETCURSEL, 2), 2);
  EXPECT_EQ(Shown(), u"Datum A");
  // Datum A is selected at 2. An entry put in front moves it to 3, and deleting that entry brings
  // it back to 2. CB_DELETESTRING returns how many entries are left, here 5 of 6.
  Send(CB_INSERTSTRING, 0, Text(u"First"));
  EXPECT_EQ(Send(CB_GETCURSEL), 3);
  EXPECT_EQ(Send(CB_DELETESTRING, 0), 5);
  EXPECT_EQ(Send(CB_GETCURSEL), 2);
  EXPECT_EQ(Send(CB_DELETESTRING, 2), 4);  // the selected one: nothing is selected
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Shown(), u"");
  // Four entries are left, 0 to 3, so 4 is one past the end.
  EXPECT_EQ(Send(CB_DELETESTRING, 4), CB_ERR);
  // Outside the entries the selection clears.
  Send(CB_SETCURSEL, 1);
  // Entry 1 is selected first to show that a bad index doesn't just fail: it also drops the
  // selection there was.
  EXPECT_EQ(Send(CB_SETCURSEL, 8), CB_ERR);
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(CB_RESETCONTENT), CB_OKAY);
  EXPECT_EQ(Send(CB_GETCOUNT), 0);
  EXPECT_TRUE(gHeard.empty());  // nothing the user did
}

TEST_F(ComboBoxTest, FindsAnExactTextWithoutCaseAfterTheStart) {
  // The entries are now World 0, Datum A 1, Datum B 2 and datum a 3. The search begins one after
  // the start and wraps, so start 1 looks at 2 and then finds 3, while start 3 goes round to 0 and
  // finds 1.
  Send(CB_ADDSTRING, 0, Text(u"datum a"));
  const struct {
    WPARAM start;
    const WCHAR* text;
    LRESULT found;
  } cases[] = {
      {static_cast<WPARAM>(-1), u"DATUM A", 1},  // from the first entry
      {1, u"Datum A", 3},                        // after the start
      {3, u"datum a", 1},                        // wrapping round
      {0, u"Datum", CB_ERR},                     // whole texts only
      {9, u"world", 0},                          // a start past the end searches all
  };
  for (const auto& c : cases)
    EXPECT_EQ(Send(CB_FINDSTRINGEXACT, c.start, Text(c.text)), c.found) << ks::ToUtf8(ks::WView(c.text));
}

TEST_F(ComboBoxTest, AClickDropsTheListAndAnEntryClickedIsTaken) {
  Send(CB_SETCURSEL, 0);
  ks::ui::PostMouse(combo_, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
  ks::ui::PostMouse(combo_, WM_LBUTTONUP, 20, 10);
  PumpComboMessages();
  HWND list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetFocus(), combo_);
  RECT box, dropped;
  GetWindowRect(combo_, &box);
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.left, box.left);
  EXPECT_EQ(dropped.top, box.bottom);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);  // the selection is lit
  // The pointer lights the third row; its release takes it.
  ks::ui::PostMouse(list, WM_MOUSEMOVE, 20, 45);
  PumpComboMessages();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  UpdateWindow(list);
  HDC dc = GetDC(list);
  // x = 150 is near the right edge of the 160 wide box, clear of the short entry texts, so the
  // pixel shows the row's background. Row three is lit and row one no longer is.
  EXPECT_EQ(GetPixel(dc, 150, 45), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 150, 10), GetSysColor(COLOR_WINDOW));
  ReleaseDC(list, dc);
  ks::ui::PostMouse(list, WM_LBUTTONUP, 20, 45);
  PumpComboMessages();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(Send(CB_GETCURSEL), 2);
  EXPECT_EQ(Shown(), u"Datum B");
  // Moving the pointer over the rows lit one of them but told the parent nothing; the release
  // alone gives the single CBN_SELCHANGE.
  EXPECT_EQ(gHeard, (std::vector<WORD>{CBN_SETFOCUS, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, KeysDropMoveTakeAndLeave) {
  SetFocus(combo_);
  // Taking the focus was itself reported, so the record is cleared to leave just what the keys
  // cause.
  gHeard.clear();
  // Closed, the arrows move the selection.
  ks::ui::PostKey(combo_, VK_DOWN);
  PumpComboMessages();
  // Nothing was selected before, so the first Down goes to entry 0.
  EXPECT_EQ(Send(CB_GETCURSEL), 0);
  // Alt+Down drops the list; Down and Enter take the next entry.
  ks::ui::PostKeyDown(combo_, VK_MENU);
  ks::ui::PostKey(combo_, VK_DOWN);
  ks::ui::PostKeyUp(combo_, VK_MENU);
  PumpComboMessages();
  ASSERT_NE(List(), nullptr);
  // In the dropped list Down moves the light from entry 0 to entry 1, and Enter makes it the
  // selection.
  ks::ui::PostKey(combo_, VK_DOWN);
  ks::ui::PostKey(combo_, VK_RETURN);
  PumpComboMessages();
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  // Escape leaves the selection as it was; so does a press outside.
  ks::ui::PostKey(combo_, VK_F1 + 3);
  // The key before this one drops the list. Down then lights entry 2, but Escape closes the list
  // without taking it, so entry 1 stays selected.
  ks::ui::PostKey(combo_, VK_DOWN);
  ks::ui::PostKey(combo_, VK_ESCAPE);
  PumpComboMessages();
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  Send(CB_SHOWDROPDOWN, TRUE);
  ASSERT_NE(List(), nullptr);
  // The negative coordinates are relative to the list and lie above and to the left of it, as a
  // window holding the mouse capture would get them.
  ks::ui::PostMouse(List(), WM_LBUTTONDOWN, -30, -30, MK_LBUTTON);
  PumpComboMessages();
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  SetFocus(parent_);
  // The two changes are the arrow on the closed box and the Enter in the list. Escape and the
  // press outside add none.
  EXPECT_EQ(gHeard, (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, TheBoxShowsItsSelectionAndLosingTheFocusClosesTheList) {
  UpdateWindow(combo_);
  // Counts pixels of exactly the text colour inside the box's frame, stopping well short of the
  // right edge. Blended edges of letters don't match, so the test asks for more than ten pixels
  // and not for an exact number.
  auto inked = [&] {
    int dark = 0;
    HDC dc = GetDC(combo_);
    for (int x = 4; x < 120; ++x)
      for (int y = 4; y < 18; ++y)
        if (GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT)) ++dark;
    ReleaseDC(combo_, dc);
    return dark;
  };
  EXPECT_EQ(inked(), 0);
  Send(CB_SETCURSEL, 1);
  UpdateWindow(combo_);
  EXPECT_GT(inked(), 10);
  SetFocus(combo_);
  Send(CB_SHOWDROPDOWN, TRUE);
  ASSERT_NE(List(), nullptr);
  // No messages are pumped between this and the check, so the list has to close during the focus
  // change itself.
  SetFocus(parent_);
  EXPECT_EQ(List(), nullptr);
}

}  // namespace
