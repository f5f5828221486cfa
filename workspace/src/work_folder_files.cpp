/*
 * Packs a working folder into a temporary package beside the target and renames it into place only
 * after packing succeeded.
 */
#include "workspace/src/work_folder_files.h"

#include "platform/base/file.h"
#include "platform/base/find.h"
#include "platform/base/lasterror.h"

namespace atelier3d {

bool PackWhole(VelWorkspaceFolder& folder, const WCHAR* package, ks::wstring* error) {
  const ks::wstring target(ks::WView(package));
  const ks::wstring building = target + u".ksws-new";
  // Clears any code left by earlier calls, so it cannot pass for the reason of this failure.
  SetLastError(ERROR_SUCCESS);
  bool packed = folder.Pack(building.c_str());
  if (!packed && error) *error = u"the working folder could not be packed";
  if (packed && !MoveFileExW(building.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (error) *error = u"the package could not be put in place";
    packed = false;
  }
  if (!packed) {
    // Kept because the cleanup may change it.
    const DWORD why = GetLastError();
    DeleteFileW(building.c_str());
    SetLastError(why);
  }
  return packed;
}

}  // namespace atelier3d
