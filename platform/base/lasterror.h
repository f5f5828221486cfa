// The per-thread last error of the Windows calls (GetLastError/SetLastError),
// and the mapping from POSIX errno values to Windows error codes.
//
// Every base call that fails sets the last error of the calling thread to a
// Windows code (winerror.h); callers read it with GetLastError() right after.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

KS_PLATFORM_API DWORD GetLastError();
KS_PLATFORM_API void SetLastError(DWORD error);

namespace ks {

// What a failed operation on a path was trying to do; ENOENT and EEXIST map
// to different Windows codes depending on it.
enum class PathOp { kOpenFile, kCreateFile, kCreateFolder, kOther };

// The Windows code for errno `err`. `path` (local form, may be empty) lets
// ENOENT tell a missing file (ERROR_FILE_NOT_FOUND) from a missing folder on
// the way (ERROR_PATH_NOT_FOUND).
KS_PLATFORM_API DWORD Win32FromErrno(int err, const char* path = nullptr, PathOp op = PathOp::kOther);

// Sets the last error from errno as above and returns FALSE, so that a
// failing call can end with `return ks::FailFromErrno(path);`.
KS_PLATFORM_API BOOL FailFromErrno(const char* path = nullptr, PathOp op = PathOp::kOther);

// Sets the last error to `error` and returns FALSE.
inline BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace ks
