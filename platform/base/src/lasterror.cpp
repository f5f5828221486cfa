#include "platform/base/lasterror.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {
thread_local DWORD tLastError = ERROR_SUCCESS;

// True when the folder holding `path` exists, so a missing entry is a
// missing file rather than a missing path.
bool ParentFolderExists(const char* path) {
  std::string folder(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const auto slash = folder.rfind('/');
  if (slash == std::string::npos) return true;  // relative to the current folder
  folder.resize(slash == 0 ? 1 : slash);
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD error) { tLastError = error; }

namespace ks {

DWORD Win32FromErrno(int err, const char* path, PathOp op) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
      if (path && *path && !ParentFolderExists(path)) return ERROR_PATH_NOT_FOUND;
      return op == PathOp::kCreateFolder ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return op == PathOp::kCreateFile ? ERROR_FILE_EXISTS : ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EIO: return ERROR_GEN_FAILURE;
    default: return ERROR_GEN_FAILURE;
  }
}

BOOL FailFromErrno(const char* path, PathOp op) {
  SetLastError(Win32FromErrno(errno, path, op));
  return FALSE;
}

}  // namespace ks
