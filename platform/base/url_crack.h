// Splitting a URL into its parts as WinInet's InternetCrackUrlW does, on our
// own RFC 3986 splitter:
//
//   scheme ":" [ "//" [ user [ ":" password ] "@" ] host [ ":" port ] ] path [ "?" query ] [ "#" fragment ]
//
//   WCHAR scheme[256], host[256], user[256], password[256], path[2049], extra[256];
//   URL_COMPONENTSW parts{};
//   parts.dwStructSize = sizeof parts;
//   parts.lpszScheme = scheme;  parts.dwSchemeLength = 256;   // and so on for each part
//   if (InternetCrackUrlW(url, 0, ICU_DECODE, &parts)) ...       // "http://h/a%20b" -> path "/a b"
//
// A part with a buffer and its size is copied there, terminated, its
// length (without the terminator) written back; a part with a null pointer
// and a non-zero length is pointed at inside the URL instead (never
// decoded); a zero length skips the part. The extra information is the
// query and the fragment with their "?" and "#". ICU_DECODE turns percent
// escapes of the user, password, host, path and extra information into
// UTF-8 bytes read as text ("%zz" and a cut escape stay as written); an
// escaped NUL or a part that would not be valid UTF-8 after decoding fails
// the whole call. The port is the URL's, else the scheme's default (http
// 80, https 443, ftp 21, else 0).
//
// Flags other than ICU_DECODE are refused (ERROR_INVALID_PARAMETER).
//
// Failures: FALSE with the last error ERROR_INTERNET_UNRECOGNIZED_SCHEME
// when there is no scheme of two or more characters (a drive letter is no
// scheme), ERROR_INTERNET_INVALID_URL for a bad port or escape,
// ERROR_INSUFFICIENT_BUFFER when a part does not fit its buffer,
// ERROR_INVALID_PARAMETER for a bad argument.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

using INTERNET_PORT = WORD;

enum INTERNET_SCHEME : int {
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_DEFAULT = 0,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_GOPHER = 2,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
  INTERNET_SCHEME_FILE = 5,
  INTERNET_SCHEME_NEWS = 6,
  INTERNET_SCHEME_MAILTO = 7,
};

struct URL_COMPONENTSW {
  DWORD dwStructSize;
  LPWSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPWSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPWSTR lpszUserName;
  DWORD dwUserNameLength;
  LPWSTR lpszPassword;
  DWORD dwPasswordLength;
  LPWSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPWSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};

constexpr DWORD ICU_DECODE = 0x10000000;

constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;

// `length` 0 means the URL ends at its terminator.
KS_PLATFORM_API BOOL InternetCrackUrlW(LPCWSTR url, DWORD length, DWORD flags, URL_COMPONENTSW* components);
