#include "convert/transmute/src/private_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "viewer3d/package/safe_folder.h"

namespace transmute {
namespace private_folder_detail {

bool IsFolder(const std::string& local) {
  struct stat st {};
  return !local.empty() && stat(local.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string SystemTemporaryFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && IsFolder(tmpdir)) return tmpdir;
  return "/tmp";
}

}  // namespace private_folder_detail

namespace pfd = private_folder_detail;

std::optional<PrivateFolder> PrivateFolder::Make(const ks::wstring& base) {
  std::string local;
  if (base.empty() || ks::ToLocalPath(base, local) != ERROR_SUCCESS || !pfd::IsFolder(local))
    local = pfd::SystemTemporaryFolder();
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  std::string pattern = local + "/transmute-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return std::nullopt;
  PrivateFolder folder;
  folder.local_ = std::string(name.data());
  folder.path_ = ks::FromLocalPath(folder.local_) + u"/";
  return folder;
}

void PrivateFolder::UseAsTemporaryFolder() const {
  std::string local;
  if (ks::ToLocalPath(path_, local) != ERROR_SUCCESS) return;
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) setenv(name, local.c_str(), 1);
}

void PrivateFolder::Remove() const {
  if (!path_.empty()) orbis3d::DeleteFolderTree(path_);
}

}  // namespace transmute
