#include "utility/file_or_folder_exists.h"

#include "platform/base/file.h"
#include "platform/base/find.h"

bool FileOrFolderExists(const WCHAR* path) {
  if (!path || !*path) return false;
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return true;
  // A directory search can still see an entry the attribute query refused.
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(path, &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}
