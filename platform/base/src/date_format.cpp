#include "platform/base/date_format.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/wintime.h"
#include "platform/base/wstr.h"

namespace {

bool ValidTime(const SYSTEMTIME& t) {
  return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wHour < 24 && t.wMinute < 60 &&
         t.wSecond < 60 && t.wYear >= 1601 && t.wYear <= 30827;
}

ks::wstring LocaleText(locale_t user, nl_item item) { return ks::ToUtf16(nl_langinfo_l(item, user)); }

ks::wstring Number(int value, size_t digits) {
  ks::wstring text = ks::ToUtf16(std::to_string(value));
  if (text.size() < digits) text.insert(0, digits - text.size(), u'0');
  return text;
}

// A date picture: d dd ddd dddd (day, its abbreviated and full name), M MM
// MMM MMMM (month), y yy yyyy (year; yyy as yyyy), text in single quotes
// ('' is a quote), anything else as it stands. False for a picture with an
// unclosed quote.
bool DatePicture(const SYSTEMTIME& t, ks::wstring_view picture, locale_t user, ks::wstring& text) {
  for (size_t i = 0; i < picture.size();) {
    const char16_t c = picture[i];
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    if (c == u'\'') {
      // Quoted text up to the closing quote; '' stands for a quote, inside
      // quotes or out.
      if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
        text += u'\'';
        i += 2;
        continue;
      }
      for (++i;; ++i) {
        if (i >= picture.size()) return false;
        if (picture[i] != u'\'') {
          text += picture[i];
        } else if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
          text += u'\'';
          ++i;
        } else {
          break;
        }
      }
      ++i;
      continue;
    }
    if (c == u'd') {
      const int weekday = t.wDayOfWeek % 7;
      text += run == 1 ? Number(t.wDay, 1) : run == 2 ? Number(t.wDay, 2)
            : LocaleText(user, (run == 3 ? ABDAY_1 : DAY_1) + weekday);
    } else if (c == u'M') {
      const int month = t.wMonth - 1;
      text += run == 1 ? Number(t.wMonth, 1) : run == 2 ? Number(t.wMonth, 2)
            : LocaleText(user, (run == 3 ? ABMON_1 : MON_1) + month);
    } else if (c == u'y') {
      text += run == 1 ? Number(t.wYear % 100, 1) : run == 2 ? Number(t.wYear % 100, 2) : Number(t.wYear, 4);
    } else {
      text.append(run, c);
    }
    i += run;
  }
  return true;
}

// A time format without its seconds: "%S" with the separator before it,
// "%T" as "%H:%M" and "%r" as "%I:%M %p".
std::string WithoutSeconds(std::string format) {
  for (size_t at; (at = format.find("%T")) != std::string::npos;) format.replace(at, 2, "%H:%M");
  for (size_t at; (at = format.find("%r")) != std::string::npos;) format.replace(at, 2, "%I:%M %p");
  for (size_t at; (at = format.find("%S")) != std::string::npos;) {
    const size_t from = at > 0 && format[at - 1] != '%' && !std::isalnum(static_cast<unsigned char>(format[at - 1]))
                            ? at - 1 : at;
    format.erase(from, at + 2 - from);
  }
  return format;
}

// The time through strftime with the locale's format item.
bool Strftime(const SYSTEMTIME& t, nl_item item, locale_t user, bool seconds, ks::wstring& wide) {
  const SYSTEMTIME* time = &t;
  std::tm fields{};
  fields.tm_year = time->wYear - 1900;
  fields.tm_mon = time->wMonth - 1;
  fields.tm_mday = time->wDay;
  fields.tm_wday = time->wDayOfWeek % 7;
  fields.tm_hour = time->wHour;
  fields.tm_min = time->wMinute;
  fields.tm_sec = time->wSecond;
  char text[256] = {};
  const std::string format = seconds ? nl_langinfo_l(item, user) : WithoutSeconds(nl_langinfo_l(item, user));
  const size_t n = strftime_l(text, sizeof text, format.c_str(), &fields, user);
  wide = ks::ToUtf16(std::string_view(text, n));
  return true;
}

// The environment's LC_TIME locale, made again only when the variables
// that choose it changed (a file list formats thousands of dates).
locale_t UserTimeLocale() {
  struct Cached {
    std::string key;
    locale_t locale = static_cast<locale_t>(0);
    ~Cached() {
      if (locale) freelocale(locale);
    }
  };
  thread_local Cached cached;
  std::string key;
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(name);
    key += value ? value : "";
    key += '\n';
  }
  if (cached.locale && key == cached.key) return cached.locale;
  if (cached.locale) freelocale(cached.locale);
  cached.locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!cached.locale) cached.locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  cached.key = key;
  return cached.locale;
}

// The time in the environment's LC_TIME with its format item (D_FMT, T_FMT),
// or a date picture (dates only).
int Format(const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size, nl_item item, bool seconds = true) {
  SYSTEMTIME now;
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  }
  if ((format && item != D_FMT) || size < 0 || (size > 0 && !out) || !ValidTime(*time)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const locale_t user = UserTimeLocale();
  ks::wstring wide;
  const bool made = format ? DatePicture(*time, ks::WView(format), user, wide) : Strftime(*time, item, user, seconds, wide);
  if (!made) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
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

int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size) {
  return Format(time, format, out, size, T_FMT, (flags & TIME_NOSECONDS) == 0);
}
