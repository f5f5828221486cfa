#include "platform/base/date_format.h"

#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "testing/environment_guard.h"

namespace {

const SYSTEMTIME kPrinted{2026, 12, 3, 16, 9, 5, 7, 0};

TEST(DateFormat, DefaultFormatsOfTheCLocale) {
  ks::testing::EnvironmentGuard lcAll("LC_ALL", "C");
  WCHAR text[64];
  ASSERT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &kPrinted, nullptr, text, 64), 9);
  EXPECT_EQ(ks::wstring(text), u"12/16/26");
  ASSERT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, text, 64), 9);
  EXPECT_EQ(ks::wstring(text), u"09:05:07");
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, nullptr, 0), 9);
}

TEST(DateFormat, RefusesSmallBuffersFormatsAndBadTimes) {
  WCHAR text[4];
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, nullptr, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kPrinted, u"yyyy", text, 4), 0);
  SYSTEMTIME bad = kPrinted;
  bad.wMonth = 13;
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &bad, nullptr, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
