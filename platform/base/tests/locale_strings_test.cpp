#include "platform/base/locale_strings.h"

#include <gtest/gtest.h>

#include "platform/base/wstr.h"
#include "testing/environment_guard.h"

namespace {

TEST(LocaleStrings, ComparesInOrderAndWithoutCaseWhenAsked) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    DWORD flags;
    int order;
  } cases[] = {{u"alpha", u"beta", 0, CSTR_LESS_THAN},      {u"beta", u"alpha", 0, CSTR_GREATER_THAN},
               {u"Same", u"same", NORM_IGNORECASE, CSTR_EQUAL}, {u"same", u"same", 0, CSTR_EQUAL},
               {u"", u"a", 0, CSTR_LESS_THAN},              {u"\U0001F600", u"\U0001F600", 0, CSTR_EQUAL}};
  for (const Case& c : cases)
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, c.flags, c.first, -1, c.second, -1), c.order)
        << ks::ToUtf8(c.first) << " / " << ks::ToUtf8(c.second);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abc", 2, u"abd", 2), CSTR_EQUAL) << "the lengths given";
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, nullptr, -1, u"a", -1), 0);
  const ks::wstring longName(2000, u'x');
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, longName.c_str(), -1, (longName + u"y").c_str(), -1),
            CSTR_LESS_THAN) << "past the short buffer";
}

TEST(LocaleStrings, CollationKeysOrderAsTheComparisonDoes) {
  const char16_t* texts[] = {u"beta", u"Alpha", u"alpha", u"gamma", u"", u"Zeta"};
  for (const char16_t* a : texts)
    for (const char16_t* b : texts) {
      const int keys = ks::CollationKey(a, NORM_IGNORECASE).compare(ks::CollationKey(b, NORM_IGNORECASE));
      const int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
      EXPECT_EQ(keys < 0 ? -1 : keys > 0 ? 1 : 0, order) << ks::ToUtf8(a) << " / " << ks::ToUtf8(b);
    }
}

TEST(LocaleStrings, SizesInKilobytesRoundUp) {
  ks::testing::EnvironmentGuard lcAll("LC_ALL", "C");
  struct Case {
    LONGLONG bytes;
    const char16_t* text;
  } cases[] = {{0, u"0 KB"}, {1, u"1 KB"}, {1024, u"1 KB"}, {1025, u"2 KB"}, {-5, u"0 KB"},
               {1024LL * 1234567, u"1234567 KB"}};
  WCHAR text[32];
  for (const Case& c : cases) {
    ASSERT_EQ(StrFormatKBSizeW(c.bytes, text, 32), text);
    EXPECT_EQ(ks::wstring(text), c.text) << c.bytes;
  }
  EXPECT_EQ(StrFormatKBSizeW(1LL << 40, text, 4), nullptr) << "too small";
}

}  // namespace
