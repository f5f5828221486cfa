// Image lists: pictures of one size kept in order and drawn by index, as
// the tool bar and the list view take them.
//
//   HIMAGELIST images = ImageList_Create(32, 32, ILC_COLOR32, 10, 10);
//   int index = ImageList_AddIcon(images, LoadIconW(module, MAKEINTRESOURCEW(131)));
//   SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
//   ImageList_Draw(images, index, dc, 4, 4, ILD_TRANSPARENT);
//   ImageList_Destroy(images);        // the owner frees it, never the control
//
// An icon is copied in (the icon may be freed at once), scaled to the
// list's size. ILC_COLOR32 keeps the picture's alpha; the other colour
// depths keep colour only, and with ILC_MASK a pixel at least half opaque
// is drawn and the others are left out. Drawing is at the list's size with
// the DC's device transform; ILD_NORMAL and ILD_TRANSPARENT draw alike,
// ILD_BLEND50 at half opacity.
// The initial and growth sizes are accepted and change nothing here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
// Drawn at half its opacity (a disabled button's image).
constexpr UINT ILD_BLEND50 = 0x0004;

// Null for a size that is not positive or larger than 256 pixels a side.
KS_PLATFORM_API HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
KS_PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
KS_PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);
KS_PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// Replaces image `index`, or adds one at the end for -1; the index, or -1
// when the list or the icon is bad (an icon without a picture of its own,
// such as a standard one, cannot be copied).
KS_PLATFORM_API int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// A new icon of image `index` at the list's size (the caller destroys it);
// null for a bad list or index.
KS_PLATFORM_API HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
KS_PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// Bitmaps: a strip as wide as a whole number of images (the rest of a
// partial one is dropped) is cut into images at the list's size. With
// ILC_MASK the mask bitmap's white pixels (or, for the Masked form, the
// pixels of the mask colour) are left out; a null mask keeps every pixel.
// Add returns the index of the first image added, -1 for a bad list or a
// bitmap narrower than one image.
KS_PLATFORM_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
KS_PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Image `index` from the bitmap's first image.
KS_PLATFORM_API BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Grows with empty (transparent) images or drops images from the end.
KS_PLATFORM_API BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_SetImageCount(list, 0); }
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// A list made of the bitmap resource `name` of `instance`, images `width`
// wide and as high as the bitmap, with `mask` as its mask colour (CLR_NONE:
// none); only IMAGE_BITMAP. Null when the resource is missing or unreadable.
KS_PLATFORM_API HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF mask,
                                                UINT type, UINT flags);

namespace ks::ui {
// Image `index` as straight-alpha ARGB words, rows from the top; false for
// a bad list or index.
KS_PLATFORM_API bool ImageListPixels(HIMAGELIST list, int index, std::vector<uint32_t>& pixels);
}  // namespace ks::ui
