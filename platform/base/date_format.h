// Dates and times as text in the user's locale (LC_TIME of the
// environment): GetDateFormatW and GetTimeFormatW with their default
// formats (the locale's D_FMT and T_FMT), which printed pages stamp, and
// date pictures.
//
//   SYSTEMTIME now;  GetLocalTime(&now);
//   WCHAR date[64];
//   GetDateFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, date, 64);   // "12/16/26" in the C locale
//
// A date may also take a picture ("ddd',' MMM dd yyyy": d, dd, ddd, dddd,
// M, MM, MMM, MMMM, y, yy, yyyy, text in single quotes) with the locale's
// day and month names; a time takes only its default format, and a format
// text for it fails with ERROR_INVALID_PARAMETER, as do an unclosed quote
// and a time whose fields are out of range. `size` 0 asks for the length (terminator included); a buffer too
// small fails with ERROR_INSUFFICIENT_BUFFER. TIME_NOSECONDS leaves the
// seconds out of the time's format; other flags are accepted and read as
// "no user overrides" (the layer has none; the default date is the short one).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#endif
constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;

KS_PLATFORM_API int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out,
                                   int size);
KS_PLATFORM_API int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out,
                                   int size);
