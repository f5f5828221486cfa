/*
 * Deletes what lies in a folder through open descriptors, looking each name up relative to the
 * folder already opened, so a symbolic link found inside is unlinked and not followed. The public
 * functions convert the caller's path with ToLocalPath; OpenFolder gives the descriptor, ListNames
 * the names, and DeleteBelow descends. An item that fails turns the result false, and the
 * remaining names are still tried.
 */
#include "viewer3d/package/safe_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "viewer3d/package/src/unique_fd.h"

namespace orbis3d {
namespace safe_folder_detail {

// The names in a folder other than "." and "..", read before anything is
// deleted so that deleting does not disturb the listing.
bool ListNames(int folderFd, std::vector<std::string>& names) {
  // fdopendir takes over the descriptor it gets and closedir closes it, so the listing runs on a
  // duplicate and folderFd stays usable for the unlinkat calls afterwards.
  const int listFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (listFd < 0) return false;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return false;
  }
  // The duplicate shares its read position with folderFd, so a folder listed before would
  // otherwise seem to have no more names.
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return true;
}

// The device is that of the top folder, handed down unchanged, so a mount at any depth is kept.
// One descriptor stays open per level during the descent.
bool DeleteBelow(int folderFd, dev_t device) {
  std::vector<std::string> names;
  if (!ListNames(folderFd, names)) return false;
  bool all = true;
  for (const std::string& name : names) {
    struct stat st {};
    if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      all &= unlinkat(folderFd, name.c_str(), 0) == 0;
      continue;
    }
    if (st.st_dev != device) {  // a mount below: its content is not ours to delete
      all = false;
      continue;
    }
    // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat.
    UniqueFd sub(openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub.valid()) {
      all = false;
      continue;
    }
    all &= DeleteBelow(sub.get(), device);
    sub.Reset();
    // Removal fails while anything is left inside, so a kept mount or file keeps its parents too.
    all &= unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0;
  }
  return all;
}

UniqueFd OpenFolder(ks::wstring_view folder, dev_t* device) {
  std::string local;
  if (ks::ToLocalPath(folder, local) != ERROR_SUCCESS) return UniqueFd();
  UniqueFd fd(open(local.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0) return UniqueFd();
  if (device) *device = st.st_dev;
  return fd;
}

}  // namespace safe_folder_detail

bool DeleteFolderContents(ks::wstring_view folder) {
  dev_t device = 0;
  UniqueFd fd = safe_folder_detail::OpenFolder(folder, &device);
  return fd.valid() && safe_folder_detail::DeleteBelow(fd.get(), device);
}

bool DeleteFolderTree(ks::wstring_view folder) {
  std::string local;
  if (ks::ToLocalPath(folder, local) != ERROR_SUCCESS) return false;
  while (local.size() > 1 && local.back() == '/') local.pop_back();  // "link/" would follow the link
  struct stat st {};
  // The folder itself is named by the caller; a link in its place is removed, not followed.
  if (lstat(local.c_str(), &st) != 0) return false;
  // For a link to a folder, lstat reports the link, so only the link goes.
  if (!S_ISDIR(st.st_mode)) return unlink(local.c_str()) == 0;
  // rmdir is tried even after a partial failure; both must succeed.
  const bool emptied = DeleteFolderContents(folder);
  return rmdir(local.c_str()) == 0 && emptied;
}

// Subfolders stay, and leaving them does not count as a failure.
bool DeleteTopFiles(ks::wstring_view folder) {
  UniqueFd fd = safe_folder_detail::OpenFolder(folder, nullptr);
  std::vector<std::string> names;
  if (!fd.valid() || !safe_folder_detail::ListNames(fd.get(), names)) return false;
  bool all = true;
  for (const std::string& name : names) {
    struct stat st {};
    if (fstatat(fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) all &= unlinkat(fd.get(), name.c_str(), 0) == 0;
  }
  return all;
}

}  // namespace orbis3d
