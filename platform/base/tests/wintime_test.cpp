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

TEST(WinTime, DosDateTimeKeepsEvenSecondsWithinItsYears) {
  struct Case {
    SYSTEMTIME time;
    BOOL ok;
    WORD date, dosTime;
  };
  const Case cases[] = {
      {{1980, 1, 2, 1, 0, 0, 0, 0}, TRUE, 0x0021, 0x0000},      // first day the format holds
      {{2024, 6, 1, 15, 13, 45, 31, 999}, TRUE, 0x58CF, 0x6DAF},  // 31 s -> 30 s
      {{2107, 12, 6, 31, 23, 59, 59, 0}, TRUE, 0xFF9F, 0xBF7D},  // last day
      {{1979, 12, 1, 31, 23, 59, 59, 0}, FALSE, 0, 0},
      {{2108, 1, 2, 1, 0, 0, 0, 0}, FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft));
    WORD date = 0, time = 0;
    SetLastError(0);
    EXPECT_EQ(FileTimeToDosDateTime(&ft, &date, &time), c.ok) << c.time.wYear;
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
      continue;
    }
    EXPECT_EQ(date, c.date) << c.time.wYear;
    EXPECT_EQ(time, c.dosTime) << c.time.wYear;
  }
}

TEST(WinTime, CompareFileTimeOrders) {
  const FILETIME early{0xFFFFFFFFu, 1}, late{0, 2};
  EXPECT_EQ(CompareFileTime(&early, &late), -1);
  EXPECT_EQ(CompareFileTime(&late, &early), 1);
  EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

}  // namespace
}  // namespace ks
