// The hand-over folder "Last Open 3D" in the user's documents folder: the
// 3D control saves the scene there before it starts the desktop
// application on it (IOrbis::Open).
//
//   ks::wstring path, xml;
//   if (orbis3d::PrepareHandOver(documents, u"http://host/my%20part.3D", &path, &xml))
//     ... save to path ("<documents>/Last Open 3D/my part.3D"), xml beside it ...
//
// The folder is shared with whatever the user keeps there, so the control
// removes only what it handed over itself: the names of each hand-over are
// written to a list in the folder (kHandOverList), and the next hand-over
// deletes those names, each only when it is a regular file of the folder
// (never through a link); the user's own files stay. A folder that is
// itself a link is refused.
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

inline constexpr char16_t kHandOverFolder[] = u"Last Open 3D";
inline constexpr char kHandOverList[] = ".kestrane-handed-over";

// Makes the folder when missing, removes the last hand-over's files and
// forms the two paths for the document name (its folder dropped, its URL
// escapes decoded, its extension kept: at most 255 characters of it).
// False when the folder cannot be made or used, the name decodes to none
// (empty, "." or "..") or a path would be longer than kOrbisLongestPath.
bool PrepareHandOver(const ks::wstring& documents, ks::wstring_view documentName, ks::wstring* path,
                     ks::wstring* xmlPath);

}  // namespace orbis3d
