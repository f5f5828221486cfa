// OleCreatePropertyFrame: the modal frame of an object's property pages,
// "<caption> Properties" with OK, Cancel and Apply. The Office OLE objects
// list no pages, so the frame shows none; property pages themselves do not
// exist in this layer, and a call that names pages answers E_NOTIMPL.
// Headless, the modal answerer closes it (Escape, or a test's script).
//
//   OleCreatePropertyFrame(owner, 0, 0, u"Kestrane Embedded Object", 1, &object, 0, nullptr, 0, 0, nullptr);
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/unknown.h"
#include "platform/ui/window_types.h"

// The frame's Apply button: disabled while no page has changes.
inline constexpr int kPropertyFrameApply = 0x3021;

// S_OK once the frame is closed (OK or Cancel alike); E_INVALIDARG for a
// null object list, E_NOTIMPL when pages are named, E_FAIL when the frame
// cannot be made.
KS_PLATFORM_API HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount,
                                               IUnknown** objects, ULONG pageCount, CLSID* pages, LCID locale,
                                               DWORD reserved, void* reserved2);
