// The names the 3D control's file dialogs and its desktop hand-over work
// with: the extension a chosen name is completed with, the URL escapes a
// document name carries, and the dialog hook that follows a change of the
// file type.
//
//   ks::wstring path = u"/home/u/Documents/My.3D/part";
//   orbis3d::CompleteChosenPath(path, 1);          // "/home/u/Documents/My.3D/part.3D"
//   ks::wstring name;
//   orbis3d::DecodeDocumentName(u"my%20part", &name);  // "my part"
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace orbis3d {

// The longest path the dialogs and the hand-over hand out (the platform's
// MAX_PATH less its terminator): a longer one fails, it is never cut.
inline constexpr size_t kOrbisLongestPath = 259;

// A name ending in ".3D", ".3d", ".jpg" or ".JPG" is complete; any other
// gets ".3D" behind it (its own extension kept) for filter 1, else ".jpg".
// False when the result would exceed kOrbisLongestPath.
bool CompleteChosenPath(ks::wstring& path, DWORD filterIndex);

// A document name as a hand-over file name: "%%" is "%", "%" and the two
// characters after it are one space, a "%" with fewer than two after it
// stays. False for a name that decodes to nothing, "." or "..", or holds a
// NUL.
bool DecodeDocumentName(ks::wstring_view name, ks::wstring* decoded);

// The hook of the control's dialogs (OPENFILENAMEW lpfnHook): a change of
// the file type puts that type's extension (".3D" for the first, ".jpg"
// for the second) behind the name unless the name holds it already. Each
// dialog keeps its own last type in the OrbisDialogHookState its
// lCustData points at.
struct OrbisDialogHookState {
  DWORD lastFilter = 0;
};
UINT_PTR OrbisFileDialogHook(HWND dialog, UINT message, WPARAM w, LPARAM l);

}  // namespace orbis3d
