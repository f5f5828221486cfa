// OLE_COLOR translation: plain and palette-relative values pass through,
// system colours come from the system colour table, the rest is refused.
#include <gtest/gtest.h>

#include "platform/com/ole_color.h"
#include "platform/gdi/sys_colors.h"

TEST(OleTranslateColor, TranslatesEachKindOrRefusesIt) {
  // The top byte picks the kind: 0x00 is a plain colour, 0x02 a palette-relative one that loses
  // this byte on the way out, 0x80 a system colour whose index must be below kSystemColorCount.
  struct Case {
    OLE_COLOR colour;
    HRESULT result;
    COLORREF rgb;
  } cases[] = {
      {0x00123456, S_OK, 0x00123456},
      {0x02123456, S_OK, 0x00123456},
      {0x80000000u | COLOR_WINDOW, S_OK, GetSysColor(COLOR_WINDOW)},
      {0x80000000u | COLOR_HIGHLIGHT, S_OK, GetSysColor(COLOR_HIGHLIGHT)},
      {0x80000000u | kSystemColorCount, E_INVALIDARG, 0xDEADBEEF},
      {0x80FFFFFFu, E_INVALIDARG, 0xDEADBEEF},
      {0x01000003, E_INVALIDARG, 0xDEADBEEF},
      {0xFF000000u, E_INVALIDARG, 0xDEADBEEF},
  };
  for (const Case& c : cases) {
    // Refused rows expect this marker back, which proves that a refusal leaves the caller's colour
    // as it was.
    COLORREF out = 0xDEADBEEF;
    EXPECT_EQ(OleTranslateColor(c.colour, nullptr, &out), c.result) << std::hex << c.colour;
    EXPECT_EQ(out, c.rgb) << std::hex << c.colour;
  }
  EXPECT_EQ(OleTranslateColor(0x80000000u | COLOR_WINDOW, nullptr, nullptr), S_OK) << "no out: only the check";
}
