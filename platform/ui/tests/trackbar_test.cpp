// The trackbar: range and sizes, drags, channel clicks and keys told as
// WM_HSCROLL with the end of each move, and what it paints.
#include "platform/ui/trackbar.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tests/control_test_parent.h"

namespace {

using control_test::HeardList;

// The bar is 112 wide with a channel of 100 pixels starting at x 6, and the range is 0 to 100. One
// step is thus one pixel, and position p sits at x = 6 + p, which the tests use for their clicks
// and pixel probes.
class Trackbar : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    parent_ = control_test::MakeParent();
    bar_ = CreateWindowExW(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 0, 0, 112, 30, parent_,
                           reinterpret_cast<HMENU>(215), nullptr, nullptr);
    // The range is packed with its least value in the low word and its greatest in the high word.
    SendMessageW(bar_, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
    SendMessageW(bar_, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(bar_, TBM_SETTICFREQ, 10, 0);
    SendMessageW(bar_, TBM_SETPOS, TRUE, 30);
    // Drops whatever the parent heard during creation and set-up, so a test sees just its own
    // messages.
    HeardList().clear();
  }
  void TearDown() override { DestroyWindow(parent_); }
  LRESULT Pos() { return SendMessageW(bar_, TBM_GETPOS, 0, 0); }
  // Reduces what the parent heard to the WM_HSCROLL codes in order of arrival; other messages are
  // passed over.
  std::vector<WORD> Codes() {
    std::vector<WORD> codes;
    for (const auto& h : HeardList())
      if (h.message == WM_HSCROLL) codes.push_back(h.code);
    return codes;
  }
  HWND parent_ = nullptr, bar_ = nullptr;
};

TEST_F(Trackbar, KeepsItsRangeAndClampsThePosition) {
  EXPECT_EQ(SendMessageW(bar_, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(bar_, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(SendMessageW(bar_, TBM_GETPAGESIZE, 0, 0), 10);
  // A tick at each 10 from 0 to 100 with both ends counted: 100 / 10 + 1 = 11.
  EXPECT_EQ(SendMessageW(bar_, TBM_GETNUMTICS, 0, 0), 11);
  // Past either end the position stops at the nearest one: 250 becomes 100, and -4 becomes 0.
  SendMessageW(bar_, TBM_SETPOS, TRUE, 250);
  EXPECT_EQ(Pos(), 100);
  SendMessageW(bar_, TBM_SETPOS, TRUE, -4);
  EXPECT_EQ(Pos(), 0);
  EXPECT_TRUE(HeardList().empty());  // setting tells nothing
}

TEST_F(Trackbar, ADragTracksTheThumbAndEndsWithItsPosition) {
  RECT thumb{};
  SendMessageW(bar_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int y = (thumb.top + thumb.bottom) / 2;
  // The thumb is taken at its middle, so its centre follows the pointer and the end position can
  // be read straight from x.
  ks::ui::PostMouse(bar_, WM_LBUTTONDOWN, (thumb.left + thumb.right) / 2, y, MK_LBUTTON);
  ks::ui::PostMouse(bar_, WM_MOUSEMOVE, 6 + 75, y, MK_LBUTTON);  // the channel starts at x 6 and is 100 long
  ks::ui::PostMouse(bar_, WM_LBUTTONUP, 6 + 75, y, 0);
  control_test::Pump();
  EXPECT_EQ(Pos(), 75);
  // The press alone tells nothing. The move gives the track code, and the release gives the final
  // position and then the end of the move.
  ASSERT_EQ(Codes(), (std::vector<WORD>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  EXPECT_EQ(HeardList()[0].position, 75);
  EXPECT_EQ(HeardList()[1].position, 75);
}

TEST_F(Trackbar, ChannelClicksAndKeysMoveByPagesAndLines) {
  // Each case starts from 30, which sits at x 36, so the clicks at 100 and 2 fall to its right and
  // left. A page is 10 and a line is 1: Page Down gives 40, Right gives 31, while End and Home go
  // to 100 and 0.
  struct Case {
    const char* what;
    std::function<void()> act;
    WORD code;
    LRESULT position;
  } cases[] = {
      {"click right of the thumb", [&] { ks::ui::PostMouse(bar_, WM_LBUTTONDOWN, 100, 10, MK_LBUTTON); ks::ui::PostMouse(bar_, WM_LBUTTONUP, 100, 10); }, TB_PAGEDOWN, 40},
      {"click left of the thumb", [&] { ks::ui::PostMouse(bar_, WM_LBUTTONDOWN, 2, 10, MK_LBUTTON); ks::ui::PostMouse(bar_, WM_LBUTTONUP, 2, 10); }, TB_PAGEUP, 20},
      {"Right", [&] { ks::ui::PostKey(bar_, VK_RIGHT); }, TB_LINEDOWN, 31},
      {"Left", [&] { ks::ui::PostKey(bar_, VK_LEFT); }, TB_LINEUP, 29},
      {"Page Down", [&] { ks::ui::PostKey(bar_, VK_NEXT); }, TB_PAGEDOWN, 40},
      {"Page Up", [&] { ks::ui::PostKey(bar_, VK_PRIOR); }, TB_PAGEUP, 20},
      {"End", [&] { ks::ui::PostKey(bar_, VK_END); }, TB_BOTTOM, 100},
      {"Home", [&] { ks::ui::PostKey(bar_, VK_HOME); }, TB_TOP, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the thumb back, so no case depends on the one before it, and then clears the list ahead
    // of the action.
    SendMessageW(bar_, TBM_SETPOS, TRUE, 30);
    HeardList().clear();
    c.act();
    control_test::Pump();
    EXPECT_EQ(Pos(), c.position);
    // One code for the action, then the end of the move, for keys as well as for clicks.
    EXPECT_EQ(Codes(), (std::vector<WORD>{c.code, TB_ENDTRACK}));
  }
}

TEST_F(Trackbar, PaintsTheThumbOverTheChannelAndTheTicks) {
  UpdateWindow(bar_);
  RECT thumb{};
  SendMessageW(bar_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The thumb's centre is at 6 + 30 = 36 and its left edge lies 5 before that, at 31.
  EXPECT_EQ(thumb.left, 6 + 30 - 5);
  HDC dc = GetDC(bar_);
  EXPECT_EQ(GetPixel(dc, thumb.left, thumb.top + 3), GetSysColor(COLOR_BTNTEXT));  // the thumb's frame
  // Three pixels under the thumb is the row of ticks. There is one at 50 (x 56) and none at 55 (x
  // 61), as ticks come each 10 steps, so the second probe meets the plain ground.
  EXPECT_EQ(GetPixel(dc, 6 + 50, thumb.bottom + 3), GetSysColor(COLOR_BTNTEXT));   // the tick at 50
  EXPECT_EQ(GetPixel(dc, 6 + 55, thumb.bottom + 3), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(bar_, dc);
}

}  // namespace
