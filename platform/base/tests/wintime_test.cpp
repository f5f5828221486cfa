#include "platform/base/wintime.h"

#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>

#include "platform/base/clock.h"
#include "platform/base/lasterror.h"
#include "testing/environment_guard.h"

namespace ks {
namespace {

bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay &&
         a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

TEST(WinTime, SystemTimeAndFileTimeConvertBothWays) {
  struct Case {
    SYSTEMTIME time;
    int64_t value;
  };
  const Case cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},                                       // the epoch, a Monday
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000LL},                    // Unix epoch, a Thursday
      {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000LL},              // leap day of a century year
      {{2024, 1, 1, 1, 0, 0, 0, 0}, 133485408000000000LL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time.wYear);
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft));
    EXPECT_EQ(FileTimeValue(ft), c.value);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_TRUE(SameFields(back, c.time));
  }
}

TEST(WinTime, RejectsImpossibleDates) {
  const SYSTEMTIME bad[] = {
      {1900, 2, 0, 29, 0, 0, 0, 0},  // 1900 is no leap year
      {2023, 13, 0, 1, 0, 0, 0, 0},  {2023, 4, 0, 31, 0, 0, 0, 0}, {2023, 1, 0, 1, 24, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2023, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const auto& st : bad) {
    FILETIME ft{1, 2};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  const FILETIME negative{0, 0x80000000u};
  SYSTEMTIME out{};
  EXPECT_FALSE(FileTimeToSystemTime(&negative, &out));
}

TEST(WinTime, LocalTimeFollowsTheZone) {
  std::optional<ks::testing::EnvironmentGuard> tz;
  tz.emplace("TZ", "UTC-2");  // POSIX sign: two hours east of UTC
  tzset();
  const FILETIME utc = FileTimeFromValue(133485408000000000LL);
  FILETIME local{}, back{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(FileTimeValue(local) - FileTimeValue(utc), 2LL * 3600 * 10000000);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(CompareFileTime(&back, &utc), 0);

  TestClock clock(0, 133485408000000000LL);
  ScopedClock use(clock);
  SYSTEMTIME st{};
  GetLocalTime(&st);
  EXPECT_EQ(st.wHour, 2);
  GetSystemTime(&st);
  EXPECT_EQ(st.wHour, 0);
  EXPECT_EQ(st.wYear, 2024);

  tz.reset();
  tzset();
}

TEST(WinTime, CompareFileTimeOrders) {
  const FILETIME early{0xFFFFFFFFu, 1}, late{0, 2};
  EXPECT_EQ(CompareFileTime(&early, &late), -1);
  EXPECT_EQ(CompareFileTime(&late, &early), 1);
  EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

}  // namespace
}  // namespace ks
