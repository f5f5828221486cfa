/*
 * Loads texts of the UI module by id, fills an insert into them and formats dates through the
 * system's locale functions.
 */
#include "ui/src/helpers/ui_texts.h"

#include "platform/base/date_format.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_res_string.h"

namespace ksui {

ks::wstring UiText(UINT id) { return ks::wstring(VelResString(UiResourceModule(), id).Text()); }

ks::wstring UiTextWith(UINT id, ks::wstring_view insert) {
  const VelResString pattern(UiResourceModule(), id);
  // The view may lack a terminator, and the formatter takes plain string pointers, so the insert
  // is copied into a string that lives through the call.
  const ks::wstring value(insert);
  VelResString text;
  text.FormatPattern(pattern.Text(), {value.c_str()});
  return ks::wstring(text.Text());
}

ks::wstring ChangeDateText(int year, int month, int day, int hour, int minutes, int seconds) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minutes);
  time.wSecond = static_cast<WORD>(seconds);
  // Both buffers start zeroed, so a part the system refuses, such as a date with month 13, stays
  // empty while the other still appears.
  WCHAR date[255] = {};
  WCHAR clock[255] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, date, 255);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 255);
  return ks::wstring(date) + u' ' + clock;
}

}  // namespace ksui
