/*
 * Checks date and time formatting against fixed texts, using both the locale's default formats and
 * explicit pictures. Tests that compare text set LC_ALL to C first, so the machine's own locale
 * can't change the result. Returned lengths count the terminator.
 */
#include "platform/base/date_format.h"

#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "testing/environment_guard.h"

namespace {

// Wednesday 16 December 2026, 09:05:07; the day of the week (3) stands before the day of the
// month.
const SYSTEMTIME kPrinted{2026, 12, 3, 16, 9, 5, 7, 0};

TEST(DateFormat, DefaultFormatsOfTheCLocale) {
  ks::testing::EnvironmentGuard lcAll("LC_ALL", "C");
  WCHAR text[64];
  ASSERT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &kPrinted, nullptr, text, 64), 9);
  EXPECT_EQ(ks::wstring(text), u"12/16/26");
  ASSERT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, text, 64), 9);
  EXPECT_EQ(ks::wstring(text), u"09:05:07");
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, nullptr, 0), 9);
  ASSERT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &kPrinted, nullptr, text, 64), 6);
  EXPECT_EQ(ks::wstring(text), u"09:05");
}

TEST(DateFormat, DatePicturesInTheCLocale) {
  ks::testing::EnvironmentGuard lcAll("LC_ALL", "C");
  // The weekday name is expected from the stored field, here 2 for Tuesday, and not worked out
  // from the date.
  const SYSTEMTIME early{2005, 3, 2, 7, 0, 0, 0, 0};
  struct Case {
    const SYSTEMTIME* date;
    const char16_t* picture;
    const char16_t* text;
  } cases[] = {
      {&kPrinted, u"ddd',' MMM dd yyyy", u"Wed, Dec 16 2026"},
      {&early, u"ddd',' MMM dd yyyy", u"Tue, Mar 07 2005"},
      {&early, u"dddd d MMMM M yy y", u"Tuesday 7 March 3 05 5"},
      {&early, u"'d''s' dd/MM", u"d's 07/03"},
      {&early, u"dd''MM", u"07'03"},
      {&early, u"", u""},
  };
  for (const Case& c : cases) {
    WCHAR text[64];
    const int n = GetDateFormatW(LOCALE_USER_DEFAULT, 0, c.date, c.picture, text, 64);
    // Drops the terminator from the count; a failed call's 0 must not become -1.
    EXPECT_EQ(ks::wstring(text, n > 0 ? n - 1 : 0), c.text) << ks::ToUtf8(c.picture);
  }
}

TEST(DateFormat, RefusesSmallBuffersFormatsAndBadTimes) {
  WCHAR text[4];
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The result "09" would fit, so the refusal is of the picture itself.
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, u"HH", text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, u"d 'open", text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SYSTEMTIME bad = kPrinted;
  bad.wMonth = 13;
  // The default time needs 9 units and has 4, yet the bad month is what gets reported, even though
  // no month would be printed.
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &bad, nullptr, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
