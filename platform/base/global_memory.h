// Movable global memory blocks (GlobalAlloc and friends), the form the
// clipboard exchanges data in. A handle names a block; GlobalLock gives its
// bytes and counts the lock, GlobalUnlock drops one count. Handles are
// checked against the live blocks, so a stale or made-up handle fails with
// ERROR_INVALID_HANDLE instead of touching memory.
//
//   HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 6);
//   auto* text = static_cast<WCHAR*>(GlobalLock(h));  ... GlobalUnlock(h);
//   GlobalFree(h);                                      // null on success
#pragma once

#include <cstddef>

#include "platform/base/export.h"
#include "platform/base/types.h"

using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT); null with
// ERROR_NOT_ENOUGH_MEMORY when it cannot be had.
KS_PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's bytes, one more lock; null for a handle that names no block.
KS_PLATFORM_API LPVOID GlobalLock(HGLOBAL block);
// One lock less; TRUE while locks remain (FALSE with ERROR_SUCCESS at zero).
KS_PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
KS_PLATFORM_API size_t GlobalSize(HGLOBAL block);
// Null when freed; the handle back when it names no block.
KS_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
