// What the workspace does with its working folder (VelWorkspaceFolder)
// beyond the class: packing so that a failure keeps the package that was
// there (names are found with VelWorkspaceFolder::Find).
//
//   atelier3d::PackWhole(folder, u"/data/plan.3D", &why);
#pragma once

#include <optional>

#include "platform/base/wstr.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"

namespace atelier3d {

// Writes the folder's tree as a package at `package`. The package is built
// under a name of its own beside the target and renamed over it only when
// whole, so a failed pack (a file that cannot be added) keeps the old
// package. False with the last error set and the reason in `error`.
bool PackWhole(VelWorkspaceFolder& folder, const WCHAR* package, ks::wstring* error);

}  // namespace atelier3d
