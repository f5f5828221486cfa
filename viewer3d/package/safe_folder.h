// Deleting a folder's content without leaving it: a link below the folder
// is removed as a link (its target stays), and a folder on another file
// system (a mount point below) is left with what lies inside it. Used by
// the package's own folders and by the control's work folder.
//
//   orbis3d::DeleteFolderContents(u"/tmp/run/Kestrane/ksws0/");   // folder stays, empty
//   orbis3d::DeleteTopFiles(u"/tmp/run/Temp3D-x/");                // sub-folders stay
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

// Deletes everything below `folder`; the folder itself stays. The pass goes
// on past what cannot be deleted; false when anything stayed (or the folder
// did not open).
bool DeleteFolderContents(ks::wstring_view folder);
// As DeleteFolderContents, then removes the folder itself.
bool DeleteFolderTree(ks::wstring_view folder);
// Deletes every entry at the top of `folder` that is not a folder.
bool DeleteTopFiles(ks::wstring_view folder);

}  // namespace orbis3d
