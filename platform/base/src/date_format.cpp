#include "platform/base/date_format.h"

#include <langinfo.h>
#include <locale.h>

#include <ctime>

#include "platform/base/lasterror.h"
#include "platform/base/wintime.h"
#include "platform/base/wstr.h"

namespace {

bool ValidTime(const SYSTEMTIME& t) {
  return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wHour < 24 && t.wMinute < 60 &&
         t.wSecond < 60 && t.wYear >= 1601 && t.wYear <= 30827;
}

// The time in the environment's LC_TIME with its format item (D_FMT, T_FMT).
int Format(const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size, nl_item item) {
  SYSTEMTIME now;
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  }
  if (format || size < 0 || (size > 0 && !out) || !ValidTime(*time)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::tm fields{};
  fields.tm_year = time->wYear - 1900;
  fields.tm_mon = time->wMonth - 1;
  fields.tm_mday = time->wDay;
  fields.tm_wday = time->wDayOfWeek % 7;
  fields.tm_hour = time->wHour;
  fields.tm_min = time->wMinute;
  fields.tm_sec = time->wSecond;
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!user) user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  char text[256] = {};
  const size_t n = strftime_l(text, sizeof text, nl_langinfo_l(item, user), &fields, user);
  freelocale(user);
  const ks::wstring wide = ks::ToUtf16(std::string_view(text, n));
  const int needed = static_cast<int>(wide.size()) + 1;
  if (size == 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  wide.copy(out, wide.size());
  out[wide.size()] = 0;
  return needed;
}

}  // namespace

int GetDateFormatW(LCID, DWORD, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size) {
  return Format(date, format, out, size, D_FMT);
}

int GetTimeFormatW(LCID, DWORD, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size) {
  return Format(time, format, out, size, T_FMT);
}
