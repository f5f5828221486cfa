#include "workspace/src/work_folder_files.h"

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/lasterror.h"

namespace atelier3d {

std::optional<ks::wstring> FindInFolder(const VelWorkspaceFolder& folder, ks::wstring_view name) {
  const ks::wstring pattern = folder.Folder() + ks::wstring(name);
  if (name.empty() || pattern.size() > MAX_PATH) return std::nullopt;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(search);
  return ks::wstring(ks::WView(found.cFileName));
}

bool PackWhole(VelWorkspaceFolder& folder, const WCHAR* package, ks::wstring* error) {
  const ks::wstring target(ks::WView(package));
  const ks::wstring building = target + u".ksws-new";
  SetLastError(ERROR_SUCCESS);
  bool packed = folder.Pack(building.c_str());
  if (!packed && error) *error = u"the working folder could not be packed";
  if (packed && !MoveFileExW(building.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (error) *error = u"the package could not be put in place";
    packed = false;
  }
  if (!packed) {
    const DWORD why = GetLastError();
    DeleteFileW(building.c_str());
    SetLastError(why);
  }
  return packed;
}

}  // namespace atelier3d
