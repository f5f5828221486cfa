// A URL in its canonical form, as WinInet's InternetCanonicalizeUrlW makes
// it, on our own RFC 3986 rules:
//
//   WCHAR canonical[MAX_PATH];
//   DWORD length = MAX_PATH;
//   if (InternetCanonicalizeUrlW(u"HTTP://Host/a/./b/../c d.3D?x=1 2", canonical, &length, ICU_BROWSER_MODE)) ...
//       // "http://host/a/c%20d.3D?x=1 2", length 28
//
// The scheme (two or more characters, then ':') and the host are put in
// lower case (the user name and password stay as written); in a URL with
// an authority ("//") backslashes of the path become slashes, an empty path
// of http, https and ftp becomes "/", and the "." and ".." segments of the
// path are resolved. Blanks, control characters, characters beyond ASCII
// (as their UTF-8 bytes) and " < > \ ^ ` { | } are written as %XX escapes;
// a '%' that starts no escape becomes "%25", existing escapes stay.
// Leading blanks and control characters are dropped, and trailing ones too.
// With ICU_BROWSER_MODE everything from the first '?' or '#' on stays as
// written, trailing blanks included; without it the query and fragment
// are escaped like the path. ICU_DECODE then decodes the canonical form's
// %XX escapes as UTF-8, the query's too ("kspro:Save?Face=MS%20Sans"
// gives "kspro:Save?Face=MS Sans"); an escape that spells no UTF-8
// character stays as written.
//
// `length` is in characters: on entry the room of `buffer`, terminator
// included; on success the canonical URL's length without it. A URL that
// does not fit fails with ERROR_INSUFFICIENT_BUFFER and `length` set to the
// room it needs (terminator included): it is never cut. A text without a
// scheme fails with ERROR_INTERNET_UNRECOGNIZED_SCHEME (a drive letter is
// no scheme); other flags or a null argument with
// ERROR_INVALID_PARAMETER. With ICU_DECODE, `length` counts the decoded
// form.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/url_crack.h"

constexpr DWORD ICU_BROWSER_MODE = 0x02000000;

KS_PLATFORM_API BOOL InternetCanonicalizeUrlW(LPCWSTR url, LPWSTR buffer, DWORD* length, DWORD flags);
