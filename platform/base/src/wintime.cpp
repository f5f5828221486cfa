#include "platform/base/wintime.h"

#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/lasterror.h"

namespace ks {
namespace {

constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kTicksPerDay = 86400LL * 1000 * kTicksPerMs;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDays1601To1970 = 134774;
// SYSTEMTIME reaches up to year 30827, as on Windows.
constexpr int kMaxYear = 30827;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil) and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

SYSTEMTIME SystemTimeFromValue(int64_t value) {
  const int64_t days = value / kTicksPerDay;
  int64_t rest = (value % kTicksPerDay) / kTicksPerMs;
  int64_t year;
  unsigned month, day;
  CivilFromDays(days - kDays1601To1970, year, month, day);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  st.wMilliseconds = static_cast<WORD>(rest % 1000);
  rest /= 1000;
  st.wSecond = static_cast<WORD>(rest % 60);
  rest /= 60;
  st.wMinute = static_cast<WORD>(rest % 60);
  st.wHour = static_cast<WORD>(rest / 60);
  return st;
}

// Offset of local time from UTC, in FILETIME units, at the UTC moment `value`.
int64_t LocalOffset(int64_t value) {
  const time_t seconds = static_cast<time_t>((value - 116444736000000000LL) / 10000000);
  tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * 10000000;
}

constexpr int64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFLL;

}  // namespace
}  // namespace ks

using namespace ks;

DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock().Ticks()); }
ULONGLONG GetTickCount64() { return CurrentClock().Ticks(); }
DWORD timeGetTime() { return static_cast<DWORD>(CurrentClock().Ticks()); }
void Sleep(DWORD milliseconds) { CurrentClock().Sleep(milliseconds); }

void GetSystemTimeAsFileTime(LPFILETIME fileTime) {
  if (fileTime) *fileTime = FileTimeFromValue(CurrentClock().Now());
}

void GetSystemTime(LPSYSTEMTIME systemTime) {
  if (systemTime) *systemTime = SystemTimeFromValue(CurrentClock().Now());
}

void GetLocalTime(LPSYSTEMTIME systemTime) {
  const int64_t now = CurrentClock().Now();
  if (systemTime) *systemTime = SystemTimeFromValue(now + LocalOffset(now));
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t value = FileTimeValue(*fileTime);
  if (value < 0) return Fail(ERROR_INVALID_PARAMETER);
  const SYSTEMTIME converted = SystemTimeFromValue(value);
  if (converted.wYear > kMaxYear) return Fail(ERROR_INVALID_PARAMETER);
  *systemTime = converted;
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
  if (!systemTime || !fileTime) return Fail(ERROR_INVALID_PARAMETER);
  const SYSTEMTIME& st = *systemTime;
  if (st.wYear < 1601 || st.wYear > kMaxYear || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
      st.wMilliseconds > 999)
    return Fail(ERROR_INVALID_PARAMETER);
  const int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDays1601To1970;
  const int64_t ms = ((st.wHour * 60LL + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
  *fileTime = FileTimeFromValue(days * kTicksPerDay + ms * kTicksPerMs);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t value = FileTimeValue(*fileTime);
  const int64_t offset = LocalOffset(value);
  if ((offset > 0 && value > kMaxFileTime - offset) || value + offset < 0) return Fail(ERROR_INVALID_PARAMETER);
  *localFileTime = FileTimeFromValue(value + offset);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  if (!localFileTime || !fileTime) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t value = FileTimeValue(*localFileTime);
  const int64_t offset = LocalOffset(value);
  if ((offset < 0 && value > kMaxFileTime + offset) || value - offset < 0) return Fail(ERROR_INVALID_PARAMETER);
  *fileTime = FileTimeFromValue(value - offset);
  return TRUE;
}

BOOL FileTimeToDosDateTime(const FILETIME* fileTime, LPWORD fatDate, LPWORD fatTime) {
  if (!fileTime || !fatDate || !fatTime) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t value = FileTimeValue(*fileTime);
  if (value < 0) return Fail(ERROR_INVALID_PARAMETER);
  const SYSTEMTIME st = SystemTimeFromValue(value);
  if (st.wYear < 1980 || st.wYear > 2107) return Fail(ERROR_INVALID_PARAMETER);
  *fatDate = static_cast<WORD>(((st.wYear - 1980) << 9) | (st.wMonth << 5) | st.wDay);
  *fatTime = static_cast<WORD>((st.wHour << 11) | (st.wMinute << 5) | (st.wSecond / 2));
  return TRUE;
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second) {
  const uint64_t a = static_cast<uint64_t>(FileTimeValue(*first));
  const uint64_t b = static_cast<uint64_t>(FileTimeValue(*second));
  return a < b ? -1 : a > b ? 1 : 0;
}
