// Why a file did not open, in words a user can act on.
//
//   HANDLE h = CreateFileW(path, GENERIC_READ, ...);
//   if (h == INVALID_HANDLE_VALUE) {
//     const DWORD error = GetLastError();
//     message = path + u": did not open: " + ks::OpenFailureCause(path, error);
//   }
//
// The cause is a phrase without the file name, so the caller names the file
// once: "the file does not exist", "it is a folder, not a file", "permission
// denied", "the path is 300 characters long, over the limit of 259", "the
// name is not valid UTF-8". ERROR_ACCESS_DENIED covers both a folder and a
// refused file (as on Windows), so the path is looked at again to tell them
// apart. A name holding U+FFFD that is not found came from bytes that were
// not UTF-8 (ToUtf16 puts U+FFFD in their place), so no such name can be
// opened.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks {

// The longest path the file calls take, in UTF-16 units.
inline constexpr size_t kMaxPathLength = MAX_PATH - 1;

// The cause of `error` (the last error of the failed open of `path`).
KS_PLATFORM_API wstring OpenFailureCause(wstring_view path, DWORD error);

}  // namespace ks
