// The tool bar: buttons with texts and images, fixed widths wrapping into
// a column, check groups, commands to the parent, enabling, and what it
// paints.
#include "platform/ui/toolbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/parent_window.h"

namespace {

// BarParentProc is a plain window procedure with no way to reach the fixture, so the ids it hears
// are kept at file scope. SetUp clears the list as its last step, which keeps one test's commands
// out of the next.
std::vector<WORD> g_barCommands;

// The low word of WM_COMMAND's wParam is the command id, and that is what gets recorded; the
// message then goes on to the default procedure like any other.
LRESULT BarParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_COMMAND) g_barCommands.push_back(LOWORD(w));
  return DefWindowProcW(window, message, w, l);
}

class ToolbarControl : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    parent = ks::testing::NewParentWindow(200, 400, BarParentProc);
    bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 104, 400, parent, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(bar, nullptr);
    // The record size has to be told before TB_ADDBUTTONSW, which otherwise refuses the buttons,
    // as RecordsOfAnotherSizeAreRefused shows.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Least and greatest width are both 100, so a button is exactly that wide whatever its text.
    // The bar is 104 wide, so a second button does not fit beside the first and starts a new row.
    SendMessageW(bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(100, 100));
    // The style is read back and the new bits are or'ed in, so bits that the bar already has are
    // kept.
    SendMessageW(bar, TB_SETSTYLE, 0, SendMessageW(bar, TB_GETSTYLE, 0, 0) | 0xAB00);
    SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(32, 32));
    images = ImageList_Create(32, 32, ILC_COLOR32, 10, 10);
    // The icon comes from the module that holds BarParentProc. Adding it three times gives images
    // 0 to 2, one for each button below; the list keeps its own copies, so the handle can go right
    // after.
    HICON icon = LoadCursorW(ks::ModuleHandleOf(reinterpret_cast<const void*>(&BarParentProc)), MAKEINTRESOURCEW(9));
    ImageList_AddIcon(images, icon);
    ImageList_AddIcon(images, icon);
    ImageList_AddIcon(images, icon);
    DestroyCursor(icon);
    SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The names are parted by nulls and the list ends with two: the one written last and the
    // literal's own. The answer is the index of the first string added, so 0 here means the
    // buttons can name their texts as 0, 1 and 2.
    const int first = static_cast<int>(
        SendMessageW(bar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(u"My 3D\0Desktop\0My Network Places\0")));
    ASSERT_EQ(first, 0);
    // Images and texts follow the button order, but the ids run 122, 120, 121. A mix-up of index
    // and id therefore shows up in the tests.
    TBBUTTON buttons[3] = {{0, 122, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
                           {1, 120, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 1},
                           {2, 121, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 2}};
    ASSERT_TRUE(SendMessageW(bar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons)));
    g_barCommands.clear();
  }
  void TearDown() override {
    // The bar goes with its parent. The image list is destroyed after it, while no bar is left to
    // draw from it.
    DestroyWindow(parent);
    ImageList_Destroy(images);
  }
  // Takes the button's index, not its command id, and gives client coordinates, which is what
  // PostMouse is fed in ClickButton.
  RECT Rect(int index) {
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Posts a press and a release at the button's centre, then empties the thread's queue, so the
  // check state and the parent's WM_COMMAND are settled when it returns.
  void ClickButton(int index) {
    const RECT r = Rect(index);
    ks::ui::PostMouse(bar, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
    ks::ui::PostMouse(bar, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HWND parent = nullptr;
  HWND bar = nullptr;
  HIMAGELIST images = nullptr;
};

TEST_F(ToolbarControl, FixedWidthButtonsWrapIntoAColumnWithTheirTexts) {
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
  const RECT a = Rect(0), b = Rect(1), c = Rect(2);
  EXPECT_EQ(a.right - a.left, 100);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, a.bottom);
  EXPECT_EQ(c.top, b.bottom);
  // The 32 pixel image and at least 16 more for the line of text under it.
  EXPECT_GE(a.bottom - a.top, 32 + 16);
  WCHAR text[32];
  EXPECT_EQ(SendMessageW(bar, TB_GETBUTTONTEXTW, 120, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_EQ(std::u16string(text), u"Desktop");
  // No button has the id 999, and the answer is -1 rather than 0, which could also be the length
  // of an empty text.
  EXPECT_EQ(SendMessageW(bar, TB_GETBUTTONTEXTW, 999, 0), -1);
  EXPECT_EQ(static_cast<DWORD>(SendMessageW(bar, TB_GETSTYLE, 0, 0)) & 0xAB00, 0xAB00u);
  TBBUTTON read{};
  // TB_GETBUTTON goes by index: the third button is the one with id 121.
  ASSERT_TRUE(SendMessageW(bar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(read.idCommand, 121);
}

TEST_F(ToolbarControl, AClickChecksItsGroupAndSendsTheCommand) {
  ClickButton(1);
  ClickButton(0);
  // Buttons 1 and 0 carry the ids 120 and 122. The second click also takes the check from the
  // first button, since both are in one check group.
  EXPECT_EQ(g_barCommands, (std::vector<WORD>{120, 122}));
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONCHECKED, 122, 0));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONCHECKED, 120, 0));

  // Once disabled, button 121 swallows its click: no third command arrives and the check stays on
  // 122.
  SendMessageW(bar, TB_ENABLEBUTTON, 121, MAKELONG(FALSE, 0));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, 121, 0));
  ClickButton(2);
  EXPECT_EQ(g_barCommands.size(), 2u);
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONCHECKED, 122, 0));

  // A press that ends outside its button is no click.
  const RECT r = Rect(1);
  ks::ui::PostMouse(bar, WM_LBUTTONDOWN, 50, (r.top + r.bottom) / 2, MK_LBUTTON);
  ks::ui::PostMouse(bar, WM_LBUTTONUP, 50, Rect(0).top + 2);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  // Still two: neither the button pressed nor the one under the release sent its command.
  EXPECT_EQ(g_barCommands.size(), 2u);
}

TEST_F(ToolbarControl, RecordsOfAnotherSizeAreRefused) {
  // A second bar without the fixture's set-up messages, so no record size is known to it yet. It
  // goes away with the parent in TearDown.
  HWND other = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
  TBBUTTON one{0, 1, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1};
  EXPECT_FALSE(SendMessageW(other, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&one)));  // no size told
  SendMessageW(other, TB_BUTTONSTRUCTSIZE, 20, 0);                                    // another layout's
  EXPECT_FALSE(SendMessageW(other, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&one)));
  // The two refused calls left nothing behind, not even a part of a button.
  EXPECT_EQ(SendMessageW(other, TB_BUTTONCOUNT, 0, 0), 0);
  // The text starts with its end mark, so there is no string to add and no index to give: -1.
  EXPECT_EQ(SendMessageW(other, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(u"\0")), -1);
}

TEST_F(ToolbarControl, PaintsImagesTextsAndTheCheckedButton) {
  ClickButton(1);
  // Paints what the click left pending now, so the pixels read below show the new check state.
  UpdateWindow(bar);
  HDC dc = GetDC(bar);
  const RECT checked = Rect(1), plain = Rect(0);
  // The image is centred in the 100 pixel button, which puts its left edge at 34, and it starts 6
  // pixels below the button's top. The probe goes 4 pixels further in both ways, to x 38 and top +
  // 10.
  const int imageLeft = (100 - 32) / 2;
  EXPECT_EQ(GetPixel(dc, imageLeft + 4, plain.top + 6 + 4), RGB(255, 0, 0));  // the image's red quadrant
  EXPECT_EQ(GetPixel(dc, 2, plain.top + 2), GetSysColor(COLOR_BTNFACE));
  // Two pixels in from the corner lies outside the image, so it shows the button's ground: a
  // checked button has a lighter one than a plain button.
  EXPECT_EQ(GetPixel(dc, 2, checked.top + 2), GetSysColor(COLOR_3DLIGHT));
  // Counts dark pixels from just under the image, 38 below the top, to the button's bottom. The
  // bound of 10 is loose on purpose of the check: some text is there, whatever the font's exact
  // shapes.
  int text = 0;
  for (int x = 0; x < 100; ++x)
    for (int y = plain.top + 6 + 32; y < plain.bottom; ++y)
      if (GetRValue(GetPixel(dc, x, y)) < 100) ++text;  // the text's dark strokes
  EXPECT_GT(text, 10);
  ReleaseDC(bar, dc);
}

}  // namespace
