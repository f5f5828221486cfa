// Searching a folder with a Windows wildcard pattern: FindFirstFileW,
// FindNextFileW, FindClose, and the matcher behind them.
//
// The pattern's last part may hold `*` (any run, also empty) and `?` (one
// character); names compare case-insensitively, as on Windows, and "*.*"
// matches every name, with or without a dot. "." and ".." are listed as
// Windows lists them. Names too long for cFileName are skipped, never cut.
// A symbolic link has the attributes of what it names plus
// FILE_ATTRIBUTE_REPARSE_POINT; a device, a pipe or a socket has
// FILE_ATTRIBUTE_DEVICE (also from GetFileAttributesW).
#pragma once

#include "platform/base/export.h"
#include "platform/base/file.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

// Not a file of data: a character or block device, a pipe or a socket.
#define FILE_ATTRIBUTE_DEVICE 0x40u
// Never set here: no file's data lies elsewhere.
#define FILE_ATTRIBUTE_OFFLINE 0x1000u

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// Returns the search handle and the first match, or INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND (no match) or ERROR_PATH_NOT_FOUND (no folder).
KS_PLATFORM_API HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
// FALSE with ERROR_NO_MORE_FILES after the last match.
KS_PLATFORM_API BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
KS_PLATFORM_API BOOL FindClose(HANDLE search);

namespace ks {

// True when `name` matches the wildcard `pattern` as FindFirstFileW matches.
KS_PLATFORM_API bool WildcardMatch(wstring_view pattern, wstring_view name);

}  // namespace ks
