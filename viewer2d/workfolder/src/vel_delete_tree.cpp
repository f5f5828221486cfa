// Deleting a folder's content through directory descriptors: entries are
// opened relative to their folder without following links, and a
// sub-folder on another device is not entered.
#include "viewer2d/workfolder/src/vel_delete_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"

namespace plover::workfolder_detail {

namespace {

// Empties the open folder `fd` (on device `device`); closes nothing.
bool EmptyFolderAt(int fd, dev_t device, const std::string& keep) {
  const int listFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
  if (!dir) {
    if (listFd >= 0) close(listFd);
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    if (name != "." && name != ".." && name != keep) names.push_back(name);
  }
  closedir(dir);
  bool all = true;
  for (const std::string& name : names) {
    struct stat st {};
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (unlinkat(fd, name.c_str(), 0) != 0) all = false;
      continue;
    }
    if (st.st_dev != device) {  // a mount point: left as it is
      all = false;
      continue;
    }
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      all = false;
      continue;
    }
    const bool emptied = EmptyFolderAt(sub, device, std::string());
    close(sub);
    if (!emptied || unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) all = false;
  }
  return all;
}

}  // namespace

bool DeleteTreeKeeping(ks::wstring_view folder, ks::wstring_view keep) {
  std::string local;
  if (folder.empty() || ks::ToLocalPath(ks::wstring(folder), local) != ERROR_SUCCESS) return false;
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  const int fd = open(local.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool done = fstat(fd, &st) == 0 && EmptyFolderAt(fd, st.st_dev, ks::ToUtf8(keep));
  close(fd);
  return done;
}

}  // namespace plover::workfolder_detail

bool VelDeleteTree(const WCHAR* folder) {
  return folder && plover::workfolder_detail::DeleteTreeKeeping(ks::WView(folder), {});
}
