/*
 * Checks how errors store their title, texts, code and context, and how system codes and message
 * patterns become text. The tests share no state and can run in any order. Expected texts are
 * spelled out, except the system's own text for access denied, which is fetched once and compared
 * with the other ways to get it.
 */
#include <gtest/gtest.h>

#include "platform/base/winerror.h"
#include "utility/vel_error.h"
#include "utility/vel_system_error.h"

namespace {

TEST(VelError, ConstructorsFillTitleTextsCodeAndContext) {
  const VelError plain(u"Unable to process file", nullptr);
  EXPECT_EQ(ks::WView(plain.GetTitle()), VelError::kDefaultTitle);
  EXPECT_EQ(ks::WView(plain.GetMessage()), u"Unable to process file");
  EXPECT_EQ(ks::WView(plain.GetDetails()), u"");
  EXPECT_EQ(plain.GetCode(), 0);
  EXPECT_EQ(plain.GetContext(), 0u);

  // The value is above the largest INT, so it is cast and comes back as the same negative number.
  const VelError coded(static_cast<INT>(0xC0000094u), 0x1234, u"m", u"d");
  EXPECT_EQ(coded.GetCode(), static_cast<INT>(0xC0000094u));
  EXPECT_EQ(coded.GetFacility(), 0x1234u);

  const VelError titled(7, u"Import", u"m", nullptr);
  EXPECT_EQ(ks::WView(titled.GetTitle()), u"Import");
  EXPECT_EQ(titled.GetKind(), 7);
  const VelError copy(titled);
  EXPECT_EQ(ks::WView(copy.GetTitle()), u"Import");
  EXPECT_EQ(copy.GetKind(), 0);  // the kind is not copied
  // Code and context do survive a copy, unlike the kind.
  const VelError copied(coded);
  EXPECT_EQ(copied.GetCode(), coded.GetCode());
  EXPECT_EQ(copied.GetContext(), coded.GetContext());
}

TEST(VelError, LongTextsKeepTheirFirst4093Characters) {
  const ks::wstring longText(5000, u'x');
  // Message and details are cut separately: both start with 5000 characters and both end with
  // 4093.
  const VelError e(longText.c_str(), longText.c_str());
  EXPECT_EQ(ks::WStrLen(e.GetMessage()), 4093u);
  EXPECT_EQ(ks::WStrLen(e.GetDetails()), 4093u);
}

TEST(VelError, TranslatorThrowsNamedException) {
  try {
    VelSeTranslator(0xC0000094u, 0x99);
  } catch (const VelError& e) {
    EXPECT_EQ(e.GetCode(), static_cast<INT>(0xC0000094u));
    EXPECT_EQ(ks::WView(e.GetMessage()), u"EXCEPTION_INT_DIVIDE_BY_ZERO");
    EXPECT_EQ(e.GetContext(), 0x99u);
  }
  // A code without a known name gives a fixed text, so callers can print the result without a null
  // test.
  EXPECT_EQ(ks::WView(VelExceptionName(0xC0000005u)), u"EXCEPTION_ACCESS_VIOLATION");
  EXPECT_EQ(ks::WView(VelExceptionName(0x12345678u)), u"EXCEPTION_UNKNOWN");
}

TEST(VelSystemError, TextsHaveNoLineBreakAndUnknownCodesAreHex) {
  const ks::wstring denied = VelFormatSystemError(ERROR_ACCESS_DENIED, 1033);
  EXPECT_FALSE(denied.empty());
  EXPECT_NE(denied.back(), u'\n');
  EXPECT_EQ(ks::WView(VelFormatWin32Error(ERROR_ACCESS_DENIED, 0)), denied);  // as 0x80070005
  // The fallback is lower-case hex without leading zeros, so code 5 reads 0x5.
  EXPECT_EQ(ks::WView(VelFormatSystemError(0x1234ABCDu, 1033)), u"0x1234abcd");
  EXPECT_EQ(ks::WView(VelFormatSystemError(ERROR_ACCESS_DENIED, 1041)), u"0x5");  // no Japanese texts
  // The room of 6 includes the terminator: five characters fit, and the returned count leaves the
  // terminator out.
  WCHAR small[6];
  EXPECT_EQ(VelFormatSystemError(ERROR_ACCESS_DENIED, small, 6), 5u);
  EXPECT_EQ(ks::WView(small), denied.substr(0, 5));
}

// A null result marks patterns that must fail: %3 asks for more than the two inserts given, and
// %1!s lacks its closing mark. %0 ends the text, so what follows it is dropped.
TEST(VelFormatMessageText, FillsNumberedInsertsAndEscapes) {
  struct Case {
    const char16_t* pattern;
    const char16_t* result;  // null: failure
  } cases[] = {
      {u"Cannot open %1: %2", u"Cannot open a.3D: denied"},
      {u"%2 before %1", u"denied before a.3D"},
      {u"%1!s! done", u"a.3D done"},
      {u"100%% sure%n", u"100% sure\r\n"},
      {u"cut%0 here", u"cut"},
      {u"%3 missing", nullptr},
      {u"%1!s", nullptr},
  };
  for (const auto& c : cases) {
    const auto result = VelFormatMessageText(c.pattern, {u"a.3D", u"denied"});
    if (!c.result) {
      EXPECT_FALSE(result.has_value()) << ks::ToUtf8(c.pattern);
    } else {
      // Asserted because the next line reads the value.
      ASSERT_TRUE(result.has_value()) << ks::ToUtf8(c.pattern);
      EXPECT_EQ(*result, c.result);
    }
  }
}

}  // namespace
