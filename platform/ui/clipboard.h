// The clipboard of the window layer: an in-process store of global memory
// blocks by format, opened by one thread at a time, as the Windows
// clipboard calls use it. The store owns what SetClipboardData hands it and
// frees it when the format is replaced or the clipboard emptied. (A bridge
// to the display's CLIPBOARD selection belongs with the display back end.)
//
//   if (OpenClipboard(window)) {
//     if (IsClipboardFormatAvailable(CF_UNICODETEXT))
//       if (HGLOBAL h = GetClipboardData(CF_UNICODETEXT)) {
//         const auto* text = static_cast<const WCHAR*>(GlobalLock(h));  ...  GlobalUnlock(h);
//       }
//     CloseClipboard();
//   }
#pragma once

#include "platform/base/export.h"
#include "platform/base/global_memory.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;

// FALSE (ERROR_ACCESS_DENIED) while another thread has it open; the thread
// that has it open may open it again.
KS_PLATFORM_API BOOL OpenClipboard(HWND owner);
// FALSE (ERROR_CLIPBOARD_NOT_OPEN) unless this thread has it open.
KS_PLATFORM_API BOOL CloseClipboard();
// Frees every format; needs the clipboard open by this thread.
KS_PLATFORM_API BOOL EmptyClipboard();
// The store takes the block (it frees an older one of the format); needs the
// clipboard open by this thread. Answers the block, or null on failure.
// CF_BITMAP takes a GDI bitmap (HBITMAP) in place of the block, which the
// store deletes with DeleteObject, and CF_ENHMETAFILE an enhanced metafile
// (HENHMETAFILE), which it deletes with DeleteEnhMetaFile; GetClipboardData
// hands either back the same way (still the store's).
KS_PLATFORM_API HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The store's block of the format (still the store's); null when the
// clipboard is not open by this thread or holds no such format.
KS_PLATFORM_API HGLOBAL GetClipboardData(UINT format);
// Whether the store holds the format; needs no opening.
KS_PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);

// A format of the process's own, named: the same number for every spelling
// of the name (compared without case) for the life of the process, from
// 0xC000 up. 0 for a null or empty name (ERROR_INVALID_PARAMETER) and once
// the 16384 numbers are taken (ERROR_NOT_ENOUGH_MEMORY).
KS_PLATFORM_API UINT RegisterClipboardFormatW(LPCWSTR name);
// The name a registered format was first given: at most max - 1
// characters and a terminator; the characters copied. 0 for a predefined
// or unknown format (ERROR_INVALID_PARAMETER) or max below 1.
KS_PLATFORM_API int GetClipboardFormatNameW(UINT format, LPWSTR name, int max);

namespace ks {
// Puts a text on the clipboard as CF_UNICODETEXT (opens and closes it);
// false when the clipboard is open elsewhere or memory runs out.
KS_PLATFORM_API bool SetClipboardUnicodeText(const char16_t* text, size_t length);
}  // namespace ks
