// The edit's text limit (typing and replacing cut to it, WM_SETTEXT not),
// push-like check boxes and the focus notifications of BS_NOTIFY.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/button_styles.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tests/control_test_parent.h"

namespace {

using control_test::HeardList;

// Reads at most 63 characters, which is enough for the texts used here.
std::u16string TextOf(HWND window) {
  WCHAR text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

// Picks the notification codes of the WM_COMMAND messages out of what the parent heard, oldest
// first. The list grows until it is cleared, by a test or by MakeParent.
std::vector<WORD> Commands() {
  std::vector<WORD> codes;
  for (const auto& h : HeardList())
    if (h.message == WM_COMMAND) codes.push_back(h.code);
  return codes;
}

TEST(EditLimit, TypingAndReplacingStopAtTheLimitButSettingTheTextDoesNot) {
  HWND parent = control_test::MakeParent();
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 32767);
  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
  SetFocus(edit);
  // The characters are posted as WM_CHAR, so no key has to be translated, and they arrive only
  // when Pump runs. The fourth does not fit and makes EN_MAXTEXT the last command.
  for (WCHAR c : std::u16string(u"abcd")) PostMessageW(edit, WM_CHAR, c, 0);
  control_test::Pump();
  EXPECT_EQ(TextOf(edit), u"abc");
  EXPECT_EQ(Commands().back(), EN_MAXTEXT);

  // Taking "b" out of "abc" leaves two characters, so a limit of 3 has room for only the "X" of
  // "XYZ".
  SendMessageW(edit, EM_SETSEL, 1, 2);  // "b" replaced by as much as fits
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"XYZ"));
  EXPECT_EQ(TextOf(edit), u"aXc");

  SetWindowTextW(edit, u"a longer text");
  EXPECT_EQ(TextOf(edit), u"a longer text");
  // A limit of 0 does not forbid text; it asks for the largest limit there is.
  SendMessageW(edit, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  DestroyWindow(parent);
}

TEST(PushLikeButton, ShowsPressedWhileCheckedAndTellsFocusWithNotify) {
  HWND parent = control_test::MakeParent();
  HWND push = CreateWindowExW(0, u"Button", u"Pick", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_NOTIFY,
                              0, 0, 60, 20, parent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
  HWND other = CreateWindowExW(0, u"Button", u"Other", WS_CHILD | WS_VISIBLE, 70, 0, 60, 20, parent, nullptr, nullptr,
                               nullptr);
  // UpdateWindow makes any pending paint happen first, so the pixel shows the button's current
  // state. The point (3, 3) is near the corner, away from the centred label.
  auto face = [&] {
    UpdateWindow(push);
    HDC dc = GetDC(push);
    const COLORREF c = GetPixel(dc, 3, 3);
    ReleaseDC(push, dc);
    return c;
  };
  EXPECT_EQ(face(), GetSysColor(COLOR_BTNFACE));
  SendMessageW(push, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(face(), GetSysColor(COLOR_BTNSHADOW));

  // Drops what the click reported, leaving only the focus changes. The other button lacks
  // BS_NOTIFY, so its gaining the focus adds no code of its own.
  HeardList().clear();
  SetFocus(push);
  SetFocus(other);
  EXPECT_EQ(Commands(), (std::vector<WORD>{BN_SETFOCUS, BN_KILLFOCUS}));
  DestroyWindow(parent);
}

}  // namespace
