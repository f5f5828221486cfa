// Files dropped on a window: a window that accepts them
// (DragAcceptFiles, the WS_EX_ACCEPTFILES style) hears WM_DROPFILES with a
// drop handle, reads the names and the point from it and frees it.
//
//   DragAcceptFiles(frame, TRUE);
//   ...
//   case WM_DROPFILES: {
//     auto drop = reinterpret_cast<HDROP>(w);
//     UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
//     for (UINT i = 0; i < count; ++i) {
//       ks::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
//       name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
//     }
//     DragFinish(drop);
//   }
//
// A drop comes from a drag source: on an X display the presenter is the
// target of XDND drags on the top-level windows that accept files, and
// takes local files only (file: URIs of this host); tests post one with
// ks::ui::PostDropFiles.
#pragma once

#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

KS_PLATFORM_API void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF: the number of files. A null `file`: the name's length.
// Else copies at most size - 1 characters and a terminator and answers how
// many it copied. 0 for a bad handle or index.
KS_PLATFORM_API UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
// The drop point in the window's client coordinates; TRUE when it lies in
// the client area.
KS_PLATFORM_API BOOL DragQueryPoint(HDROP drop, POINT* point);
KS_PLATFORM_API void DragFinish(HDROP drop);

namespace ks::ui {

// Posts WM_DROPFILES with a new drop of `files` at `point` (client
// coordinates) to `window`; FALSE, and nothing posted, when the window
// does not accept files or there are none.
KS_PLATFORM_API BOOL PostDropFiles(HWND window, const std::vector<wstring>& files, POINT point);
// Drops not yet finished (a test's check that each was freed).
KS_PLATFORM_API size_t OpenDropCount();

}  // namespace ks::ui
