/*
 * Checks the Western code page both byte by byte and through the Windows-shaped calls. The first
 * tests use the ks helpers, which report substituted characters and stop at the buffer's capacity;
 * the last test covers the rules the Windows calls add, namely size queries, counted terminators
 * and last-error values.
 */
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/lasterror.h"

namespace {

TEST(CodePage, BytesMapThroughTheWesternTable) {
  struct Case {
    unsigned char byte;
    char16_t wide;
  };
  // 0x81 has no character assigned, so it maps to the control of the same number and must still
  // come back as 0x81.
  const Case cases[] = {{'A', u'A'}, {0x80, u'\u20AC'}, {0x81, 0x0081}, {0x9F, u'\u0178'},
                        {0xA0, 0x00A0}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x00, 0x0000}};
  for (const Case& c : cases) {
    EXPECT_EQ(ks::Cp1252ToWide(c.byte), c.wide) << int(c.byte);
    unsigned char back = 0;
    ASSERT_TRUE(ks::WideToCp1252(c.wide, &back)) << int(c.byte);
    EXPECT_EQ(back, c.byte);
  }
  EXPECT_EQ(ks::Cp1252ToWide(std::string_view("\x80\x93z", 3)), u"\u20AC\u201Cz");
}

TEST(CodePage, CharactersOutsideBecomeTheDefault) {
  char out[8] = {};
  bool defaulted = false;
  // Latin-1 control U+0080 is not in the code page (0x80 is the euro); a
  // surrogate pair is one character and one byte.
  const ks::wstring text = u"a\u0080\u4E2D\U0001F600\u00FF";
  // Six units give five bytes: 'a', three defaults (the control, the ideograph and the whole pair)
  // and 0xFF.
  EXPECT_EQ(ks::WideToCp1252(text, out, sizeof out, '?', &defaulted), 5u);
  EXPECT_EQ(std::string(out, 5), "a???\xFF");
  EXPECT_TRUE(defaulted);
  EXPECT_EQ(ks::WideToCp1252(u"ab", out, sizeof out, '?', &defaulted), 2u);
  // The flag was true from the call before, so the call must clear it, not merely leave it.
  EXPECT_FALSE(defaulted);
}

TEST(CodePage, ConversionStopsAtTheCapacity) {
  char out[3] = {};
  EXPECT_EQ(ks::WideToCp1252(u"abcdef", out, sizeof out), 3u);
  EXPECT_EQ(std::string(out, 3), "abc");
  // A pair never splits: only whole characters are written.
  EXPECT_EQ(ks::WideToCp1252(u"ab\U0001F600", out, 3), 3u);
}

TEST(CodePage, WindowsShapedCallsKeepTheirContract) {
  const WCHAR text[] = u"caf\u00E9";
  BOOL used = TRUE;
  // A length of -1 includes the terminator: four letters and the null make 5. With no buffer the
  // call just answers the size.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, &used), 5);
  EXPECT_FALSE(used);
  char out[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr), 5);
  EXPECT_STREQ(out, "caf\xE9");
  const char star = '*';
  EXPECT_EQ(WideCharToMultiByte(CP_WESTERN, 0, u"\u4E2D", 1, out, 1, &star, &used), 1);
  EXPECT_EQ(out[0], '*');
  EXPECT_TRUE(used);
  // Too small a buffer is a failure here, unlike in the ks helper, which returns the part that
  // fits.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 4, out, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(WideCharToMultiByte(65001, 0, text, 4, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  WCHAR wide[8] = {};
  // The escape ends at 'x', which is no hex digit, so this is the euro byte, 'x' and the
  // terminator.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, wide, 8), 3);
  EXPECT_EQ(ks::wstring(wide), u"\u20ACx");
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
