/*
 * Looks for a file of an exact name in a folder and, when asked, in the folders below it, depth
 * first in listing order. Each level lists its folder, calls itself for the directories it meets
 * and stops at the first match, so true travels straight back up through the callers. The result
 * buffer is written only at a match, with at most 259 characters and a terminator; a search that
 * finds nothing leaves it as it was.
 */
#include "viewer3d/scenexml/folder_search.h"

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/wstr.h"

namespace {

constexpr size_t kFolderSearchLimit = MAX_PATH;  // 260

// Closes the listing whichever way the search of its folder ends.
class FolderSearchListing {
 public:
  explicit FolderSearchListing(HANDLE handle) : handle_(handle) {}
  FolderSearchListing(const FolderSearchListing&) = delete;
  FolderSearchListing& operator=(const FolderSearchListing&) = delete;
  ~FolderSearchListing() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

bool FolderSearchIsDot(ks::wstring_view name) { return name == u"." || name == u".."; }

}  // namespace

bool FindFileInFolder(const WCHAR* folder, const WCHAR* name, WCHAR* result, bool recurse) {
  if (!folder || !name || !result) return false;
  const ks::wstring_view base(folder);
  const ks::wstring_view sought = ks::wstring_view(name).substr(0, kFolderSearchLimit);
  // The pattern adds four characters to the folder, so a folder of 257 characters or more is
  // refused before listing.
  if (base.size() + 4 > kFolderSearchLimit) return false;
  const ks::wstring pattern = ks::wstring(base) + u"\\*.*";
  WIN32_FIND_DATAW entry{};
  FolderSearchListing listing(FindFirstFileW(pattern.c_str(), &entry));
  if (!listing.Open()) return false;
  do {
    const ks::wstring_view entryName(entry.cFileName);
    // In a do-while loop continue goes to the condition, so a skipped entry still moves the
    // listing on.
    if (FolderSearchIsDot(entryName)) continue;
    if (base.size() + entryName.size() + 1 >= kFolderSearchLimit) continue;
    const bool directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (directory && recurse) {
      // Never through a link: a link to an ancestor would loop.
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
      const ks::wstring below = ks::wstring(base) + u"\\" + ks::wstring(entryName);
      if (FindFileInFolder(below.c_str(), name, result, recurse)) return true;
      // When recursing, a directory is only searched, never matched by its own name.
      continue;
    }
    if (entryName.substr(0, kFolderSearchLimit) != sought) continue;
    if (base.size() + sought.size() + 2 > kFolderSearchLimit) continue;
    const ks::wstring found = ks::wstring(base) + u"\\" + ks::wstring(sought);
    found.copy(result, found.size());
    result[found.size()] = u'\0';
    return true;
  } while (FindNextFileW(listing.Handle(), &entry));
  return false;
}
