#include "platform/base/wstr.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(WStr, ValidTextRoundTrips) {
  const std::u16string samples[] = {
      u"",
      u"plain ascii",
      u"caf\u00E9 \u00DF",                  // two-byte forms
      u"\u20AC \uFFFD \uFFFF",              // three-byte forms, incl. the edges
      u"\U0001F600 \U00010000 \U0010FFFF",  // surrogate pairs, incl. the edges
      std::u16string(u"nul\0inside", 10),
  };
  for (const auto& text : samples) {
    EXPECT_EQ(ToUtf16(ToUtf8(text)), text) << ToUtf8(text);
  }
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(WStr, InvalidInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xC0\x80", u"\uFFFD"},          // overlong NUL
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
      {"\xFF" "a", u"\uFFFDa"},           // impossible lead byte
      {"\x80" "a", u"\uFFFDa"},           // stray continuation
      {"\xE2\x82" "a", u"\uFFFDa"},       // truncated, the next character survives
      {"ab\xE2", u"ab\uFFFD"},          // truncated at the end
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf16(c.utf8), c.expected) << ::testing::PrintToString(c.utf8);

  // Lone surrogates in UTF-16 are not passed on as invalid UTF-8.
  EXPECT_EQ(ToUtf8(std::u16string(1, 0xD800) + u"x"), "\xEF\xBF\xBDx");
  std::u16string trailing(u"x");
  trailing.push_back(0xDC00);
  EXPECT_EQ(ToUtf8(trailing), "x\xEF\xBF\xBD");
}

TEST(WStr, CompareNoCaseFoldsLettersOnly) {
  EXPECT_EQ(WCompareNoCase(u"Software\\Classes", u"SOFTWARE\\classes"), 0);
  EXPECT_EQ(WCompareNoCase(u"\u00E9t\u00E9", u"\u00C9T\u00C9"), 0);
  EXPECT_EQ(WCompareNoCase(u"\u0430\u0431", u"\u0410\u0411"), 0);  // Cyrillic
  EXPECT_LT(WCompareNoCase(u"abc", u"ABD"), 0);
  EXPECT_LT(WCompareNoCase(u"ab", u"abc"), 0);
  EXPECT_GT(WCompareNoCase(u"b", u"A"), 0);
  EXPECT_NE(WCompareNoCase(u"\u00F7", u"\u00D7"), 0);  // division and multiplication signs differ
  EXPECT_EQ(WToUpper(u"a\u00FF\u0101z"), u"A\u0178\u0100Z");
  EXPECT_EQ(WToLower(u"A\u0178\u0100Z"), u"a\u00FF\u0101z");
}

TEST(WStr, NullTextsAreEmpty) {
  EXPECT_EQ(WStrLen(nullptr), 0u);
  EXPECT_TRUE(WView(nullptr).empty());
  EXPECT_EQ(WView(u"abc"), u"abc");
}

}  // namespace
// A name is valid when ToUtf16 keeps it: a U+FFFD the text holds is kept,
// bytes that are not UTF-8 are not.
TEST(WStr, ValidUtf8IsWhatToUtf16Keeps) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"plain.qvm", true},        {"d\xc3\xa9.3D", true},  {"keep \xef\xbf\xbd", true},
               {"in\xe9.qvm", false},      {"\xc0\xaf", false},     {"\xed\xa0\x80", false},
               {"cut \xe2\x82", false},    {"", true}};
  for (const auto& c : cases) EXPECT_EQ(ks::IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace ks
