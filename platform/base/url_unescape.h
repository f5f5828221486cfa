// A URL's percent escapes decoded, as the shell's UrlUnescapeW does, with
// the escapes read as UTF-8:
//
//   WCHAR plain[MAX_PATH];
//   DWORD length = MAX_PATH;
//   if (SUCCEEDED(UrlUnescapeW(url, plain, &length, 0))) ...   // "a%20b%C3%A9" gives "a bé"
//   UrlUnescapeW(buffer, nullptr, nullptr, URL_UNESCAPE_INPLACE);   // decoded where it lies
//
// A run of escapes that spells no UTF-8 character stays as written, as
// does a '%' that starts no escape. URL_DONT_UNESCAPE_EXTRA_INFO leaves
// everything from the first '?' or '#' on as written.
//
// Without URL_UNESCAPE_INPLACE, `length` is on entry the room of
// `unescaped` in characters (terminator included) and on success the
// decoded length without it; a result that does not fit answers E_POINTER
// with `length` set to the room it needs, and is never cut. In place, the
// decoded text (never longer) replaces `url`, and `length` is written when
// given. Null `url`, a missing buffer or other flags answer E_INVALIDARG.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

constexpr DWORD URL_UNESCAPE_INPLACE = 0x00100000;
constexpr DWORD URL_DONT_UNESCAPE_EXTRA_INFO = 0x02000000;

KS_PLATFORM_API HRESULT UrlUnescapeW(LPWSTR url, LPWSTR unescaped, DWORD* length, DWORD flags);
