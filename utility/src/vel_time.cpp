#include "utility/vel_time.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

#include "platform/base/wintime.h"
#include "platform/base/wstr.h"

VelTime::VelTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving) {
  Set(year, month, day, hour, minute, second, daylightSaving);
}

int64_t VelTime::Set(int year, int month, int day, int hour, int minute, int second, int daylightSaving) {
  // The conversion's fields count years from 1900 and months from 0, in
  // an int: a year or month whose count leaves it cannot be represented.
  constexpr int kLeast = std::numeric_limits<int>::min();
  if (year < kLeast + 1900 || month == kLeast) return value_ = -1;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = daylightSaving > 0 ? 1 : (daylightSaving == 0 ? 0 : -1);
  value_ = static_cast<int64_t>(std::mktime(&fields));
  return value_;
}

VelTime VelTime::Now() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // 100 ns ticks since 1601 to seconds since 1970 (the platform clock, which
  // tests may set).
  return VelTime(ks::FileTimeValue(now) / 10000000 - 11644473600LL);
}

bool VelTime::GetLocal(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  const std::time_t t = static_cast<std::time_t>(value_);
  std::tm fields{};
  if (!localtime_r(&t, &fields)) return false;
  year = fields.tm_year + 1900;
  month = fields.tm_mon + 1;
  day = fields.tm_mday;
  hour = fields.tm_hour;
  minute = fields.tm_min;
  second = fields.tm_sec;
  return true;
}

bool VelTime::Format(WCHAR* buffer, size_t length, const WCHAR* format) const {
  if (!buffer || length == 0) return false;
  buffer[0] = u'\0';
  const std::time_t t = static_cast<std::time_t>(value_);
  std::tm fields{};
  if (!format || !localtime_r(&t, &fields)) return false;
  // strftime in the C locale: the same texts whatever the user's settings.
  char text[1024];
  const size_t n = std::strftime(text, sizeof text, ks::ToUtf8(ks::WView(format)).c_str(), &fields);
  const ks::wstring wide = ks::ToUtf16(std::string_view(text, n));
  if ((n == 0 && *format) || wide.size() + 1 > length) return false;
  std::copy(wide.begin(), wide.end(), buffer);
  buffer[wide.size()] = u'\0';
  return true;
}

int VelFormatFileTimeIso(const FILETIME& time, WCHAR* buffer, size_t length) {
  SYSTEMTIME s;
  if (!buffer || length == 0 || !FileTimeToSystemTime(&time, &s)) return -1;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%.04u-%.02u-%.02uT%.02u:%.02u:%.02uZ", s.wYear, s.wMonth, s.wDay,
                              s.wHour, s.wMinute, s.wSecond);
  buffer[0] = u'\0';
  if (n < 0 || static_cast<size_t>(n) + 1 > length) return -1;
  for (int i = 0; i <= n; ++i) buffer[i] = static_cast<WCHAR>(text[i]);
  return n;
}
