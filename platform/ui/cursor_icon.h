// Cursors and icons: the standard ones by their resource numbers, a
// module's own cursors from its resources, the thread's current cursor, and
// the cursor position.
//
//   SetCursor(LoadCursorW(nullptr, IDC_WAIT));
//   if (GetCursor() == LoadCursorW(nullptr, IDC_WAIT)) ...
//   HCURSOR hand = LoadCursorW(ks::ModuleHandleOf(&Anchor), MAKEINTRESOURCEW(104));
//   auto drag = static_cast<HCURSOR>(LoadImageW(module, MAKEINTRESOURCEW(201), IMAGE_CURSOR, 32, 32,
//                                                LR_DEFAULTSIZE | LR_VGACOLOR));
//
// Standard cursors and icons are shared handles that never need freeing. A
// module's cursor is a PNG resource of type RT_CURSOR (kestrane_resources
// type CURSOR); its hot spot comes from a text chunk "HotSpot" = "x y" of
// the PNG ((0, 0) without one). Each load makes a new handle, freed with
// DestroyCursor.
//
// A module's icon is a PNG resource of type RT_ICON (kestrane_resources type
// ICON), at most 256 pixels a side; an icon can also be made from ARGB
// pixels. Either is a new handle, freed with DestroyIcon. Icon handles fit
// in 32 bits (as callers pass them in a 32-bit VARIANT):
//
//   HICON icon = ks::ui::CreateIconFromPixels(16, 16, argb);   // rows from the top
//   const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(icon);
//   DestroyIcon(icon);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

// Standard cursors.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
// Standard icons.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)

// A standard cursor (instance null) or the instance's cursor resource;
// null (ERROR_RESOURCE_NAME_NOT_FOUND) when there is none, or
// (ERROR_INVALID_DATA) when its picture cannot be read.
KS_PLATFORM_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// LoadImageW's image types and the load flags it accepts. A cursor or icon
// comes at the size of its picture whatever the size asked for; the colour
// flags change nothing.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_VGACOLOR = 0x0080;
// A cursor as LoadCursorW loads it, or an icon as LoadIconW does; null
// (ERROR_INVALID_PARAMETER) for any other type. Returned as a HANDLE.
KS_PLATFORM_API HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
// A new GDI bitmap (32 bits, top-down) of a module's bitmap resource (a
// PNG), the caller's to delete; null (ERROR_RESOURCE_NAME_NOT_FOUND) when
// the module holds no such picture or it does not decode.
KS_PLATFORM_API HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// A new GDI bitmap holding a copy of an IMAGE_BITMAP's pixels, the caller's
// to delete; a width or height of 0 keeps the picture's, others stretch it.
// The flags change nothing. Null (ERROR_INVALID_PARAMETER) for another type
// or a handle that is no bitmap.
KS_PLATFORM_API HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);
// Frees a cursor loaded from a module; standard cursors stay.
KS_PLATFORM_API BOOL DestroyCursor(HCURSOR cursor);
// A standard icon (instance null) or the instance's icon resource; null
// (ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_INVALID_DATA) as for cursors.
KS_PLATFORM_API HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// Frees an icon made from pixels or loaded from a module; standard icons
// stay. FALSE (ERROR_INVALID_HANDLE) for any other handle.
KS_PLATFORM_API BOOL DestroyIcon(HICON icon);
KS_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
KS_PLATFORM_API HCURSOR GetCursor();
KS_PLATFORM_API BOOL GetCursorPos(POINT* point);
KS_PLATFORM_API BOOL SetCursorPos(int x, int y);

namespace ks::ui {
// The standard resource number of a handle from LoadCursorW or LoadIconW
// (32514 for IDC_WAIT); 0 for any other handle.
KS_PLATFORM_API WORD StandardResourceId(HICON handle);
// A module cursor's or an icon's picture: size, hot spot and 32-bit ARGB
// pixels, rows from the top; null for a standard cursor or icon or another
// handle.
struct CursorPicture {
  WORD resourceId = 0;  // the number it was loaded by (0 for a resource name)
  int width = 0;
  int height = 0;
  POINT hotSpot{0, 0};
  std::vector<uint32_t> pixels;
};
KS_PLATFORM_API const CursorPicture* CursorPictureOf(HCURSOR cursor);
// An icon of straight ARGB pixels (not premultiplied), rows from the top;
// its picture comes back through CursorPictureOf (hot spot (0, 0)). Null
// (ERROR_INVALID_PARAMETER) for a size outside 1 to 256 or no pixels.
KS_PLATFORM_API HICON CreateIconFromPixels(int width, int height, const uint32_t* argb);
}  // namespace ks::ui
