// Texts compared and numbers shown in the user's locale (the environment's
// LC_COLLATE, LC_CTYPE and LC_NUMERIC): CompareStringW, which sorts names as
// the user reads them, and StrFormatKBSizeW, a file size in kilobytes as
// file lists show it.
//
//   if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_LESS_THAN) ...
//   WCHAR size[32];
//   StrFormatKBSizeW(1536, size, 32);    // "2 KB" (kilobytes rounded up; "1,234 KB" with a separator)
//
// NORM_IGNORECASE compares the texts' lower-case forms; other flags are
// accepted and change nothing. A length of -1 reads up to the terminator.
// A sort of many texts compares their collation keys instead (made once
// each; two keys compare with wcscmp as CompareStringW compares the texts):
//
//   std::wstring key = ks::CollationKey(name, NORM_IGNORECASE);
#pragma once

#include <string>

#include "platform/base/date_format.h"
#include "platform/base/export.h"
#include "platform/base/types.h"

constexpr DWORD NORM_IGNORECASE = 0x1;
constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with
// ERROR_INVALID_PARAMETER for a missing text or a length below -1.
KS_PLATFORM_API int CompareStringW(LCID locale, DWORD flags, LPCWSTR first, int firstLength, LPCWSTR second,
                                   int secondLength);
namespace ks {
// The text's key in the user's collation (wcsxfrm), lower-cased first with
// NORM_IGNORECASE.
KS_PLATFORM_API std::wstring CollationKey(const WCHAR* text, DWORD flags);
}  // namespace ks

// `out` (of `outSize` characters) := the size in kilobytes, rounded up, with
// the locale's thousands separator and " KB"; null when it does not fit
// (a negative size counts as 0).
KS_PLATFORM_API LPWSTR StrFormatKBSizeW(LONGLONG size, LPWSTR out, UINT outSize);
