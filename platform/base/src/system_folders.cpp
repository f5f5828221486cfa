/*
 * Answers the Windows and system folder calls with fixed Unix folders.
 */
#include "platform/base/system_folders.h"

#include "platform/base/wstr.h"

namespace {

UINT CopyFolder(ks::wstring_view folder, LPWSTR buffer, UINT size) {
  // The terminator needs room too: "/usr" with size 4 returns 5 and leaves the buffer untouched,
  // with size 5 returns 4.
  if (!buffer || size <= folder.size()) return static_cast<UINT>(folder.size() + 1);
  folder.copy(buffer, folder.size());
  buffer[folder.size()] = 0;
  return static_cast<UINT>(folder.size());
}

}  // namespace

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) { return CopyFolder(u"/usr", buffer, size); }

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) { return CopyFolder(u"/usr/lib", buffer, size); }
