// The up-down control: ranges either way round, each arrow's move proposed
// by UDN_DELTAPOS (which may refuse) and then told by WM_VSCROLL, and the
// buddy that shows the position.
#include "platform/ui/up_down.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/tests/control_test_parent.h"

namespace {

using control_test::HeardList;

// The position before the move and the change the control asks for, such as 4 and 1 for a step
// from 4 to 5.
struct Proposed {
  int position, delta;
};
std::vector<Proposed>& ProposedList() {
  static std::vector<Proposed> list;
  return list;
}

class UpDown : public ::testing::Test {
 protected:
  // The order matters: the parent's procedure is replaced before the controls exist, and the edit
  // is created before the up-down so that UDS_AUTOBUDDY finds it as the previous sibling.
  void SetUp() override {
    InitCommonControls();
    ProposedList().clear();
    parent_ = control_test::MakeParent();
    // The NMUPDOWN itself, beside what the shared parent records.
    SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // lParam points to an NMUPDOWN only for this code, so the code is checked before the cast.
      if (m == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == UDN_DELTAPOS) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lp);
        // Stored before the answer is given, so refused moves are listed too.
        ProposedList().push_back({change->iPos, change->iDelta});
      }
      if (m == WM_NOTIFY || m == WM_VSCROLL) {
        // WM_VSCROLL carries the scroll code in the low word and the position in the high word. A
        // notification is recorded with zeros for both.
        HeardList().push_back({m, m == WM_VSCROLL ? LOWORD(wp) : WORD{0}, m == WM_VSCROLL ? HIWORD(wp) : WORD{0}});
        if (m == WM_NOTIFY) return control_test::NotifyAnswer();
      }
      return DefWindowProcW(w, m, wp, lp);
    }));
    edit_ = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, parent_, nullptr, nullptr, nullptr);
    spin_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                            WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0,
                            0, 16, 20, parent_, reinterpret_cast<HMENU>(300), nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  std::u16string BuddyText() {
    WCHAR text[32] = {};
    GetWindowTextW(edit_, text, 32);
    return text;
  }
  // The control is 20 high, so y = 3 hits the upper arrow and y = 17 the lower. The release is
  // queued before pumping, so one call makes one step.
  void ClickArrow(bool upper) {
    ks::ui::PostMouse(spin_, WM_LBUTTONDOWN, 8, upper ? 3 : 17, MK_LBUTTON);
    ks::ui::PostMouse(spin_, WM_LBUTTONUP, 8, upper ? 3 : 17);
    control_test::Pump();
  }
  HWND parent_ = nullptr, edit_ = nullptr, spin_ = nullptr;
};

TEST_F(UpDown, TakesThePreviousSiblingAsItsBuddyAndSitsAtItsRight) {
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin_, UDM_GETBUDDY, 0, 0)), edit_);
  RECT edit{}, spin{};
  GetWindowRect(edit_, &edit);
  GetWindowRect(spin_, &spin);
  EXPECT_EQ(edit.right, spin.left);
  // The pair together keeps the edit's first width of 80: the room for the arrows is taken from
  // the buddy.
  EXPECT_EQ(spin.right - edit.left, 80);
  EXPECT_EQ(SendMessageW(spin_, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // upper 0, lower 100
}

TEST_F(UpDown, EachArrowProposesItsMoveAndTellsTheNewPosition) {
  // Here the lower end comes first and the upper second, while UDM_SETRANGE packs the upper end
  // into the low word.
  SendMessageW(spin_, UDM_SETRANGE32, -5, 5);
  SendMessageW(spin_, UDM_SETPOS32, 0, 4);
  EXPECT_EQ(BuddyText(), u"4");
  HeardList().clear();
  ClickArrow(true);
  ClickArrow(true);  // stays at the upper end
  // The second click is proposed as well, though the position is already at its end.
  ASSERT_EQ(ProposedList().size(), 2u);
  EXPECT_EQ(ProposedList()[0].position, 4);
  EXPECT_EQ(ProposedList()[0].delta, 1);
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 5);
  EXPECT_EQ(BuddyText(), u"5");
  ASSERT_GE(HeardList().size(), 3u);
  // Entry 0 is the UDN_DELTAPOS notification; the scroll messages follow once the parent has let
  // the move through.
  EXPECT_EQ(HeardList()[1].message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(HeardList()[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(HeardList()[1].position, 5);
  EXPECT_EQ(HeardList()[2].code, SB_ENDSCROLL);

  // UDS_ARROWKEYS makes the control take arrow keys: 5 goes down to 4.
  ks::ui::PostKey(spin_, VK_DOWN);
  control_test::Pump();
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 4);

  control_test::NotifyAnswer() = TRUE;  // the parent refuses
  ClickArrow(false);
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 4);
}

TEST_F(UpDown, ABackwardRangeTurnsTheArrowsRound) {
  SendMessageW(spin_, UDM_SETRANGE, 0, MAKELONG(0, 10));  // upper 0, lower 10
  SendMessageW(spin_, UDM_SETPOS, 0, MAKELONG(5, 0));
  ClickArrow(true);
  // The upper arrow moves towards the upper end. That is 0 here, below the position, so the step
  // is -1 and 5 becomes 4.
  EXPECT_EQ(ProposedList().back().delta, -1);
  // The high word of this answer is nonzero on an error, so equality with 4 also shows that the
  // read succeeded.
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS, 0, 0), 4);
}

}  // namespace
