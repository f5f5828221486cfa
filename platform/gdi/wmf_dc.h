// Windows-metafile device contexts: drawing recorded as WMF records, the
// picture form OLE hands containers (METAFILEPICT), and the handles of such
// pictures.
//
//   HDC dc = CreateMetaFileW(nullptr);                 // in memory (a name: the file, written whole)
//   SetMapMode(dc, MM_ANISOTROPIC);
//   SetWindowOrgEx(dc, 0, 0, nullptr);
//   SetWindowExtEx(dc, 3175, 2381, nullptr);           // the picture's logical size
//   FillRect(dc, &whole, brush);
//   StretchDIBits(dc, 0, 0, 3175, 2381, 0, 0, w, h, bits, &info, DIB_RGB_COLORS, SRCCOPY);
//   HMETAFILE picture = CloseMetaFile(dc);             // the DC is gone
//   UINT n = GetMetaFileBitsEx(picture, 0, nullptr);   // its bytes, header first
//   DeleteMetaFile(picture);
//
// A Windows-metafile DC records SetMapMode, SetWindowOrgEx, SetWindowExtEx,
// FillRect with a solid brush (a brush, a null pen, a rectangle one larger
// on the right and bottom, as GDI draws a filled rectangle without a pen,
// then both deleted) and StretchDIBits of a BI_RGB DIB; coordinates must
// fit 16 bits. Other drawing on it fails (ERROR_NOT_SUPPORTED or no
// surface). GetObjectType answers OBJ_METADC for it. What it writes reads
// back through the WMF reader (wmf_reader.h) and SetWinMetaFileBits.
//
// On other DCs, which draw in device pixels (MM_TEXT): SetMapMode accepts
// MM_TEXT, SetWindowOrgEx the origin (0, 0) and SetWindowExtEx nothing;
// anything else fails with ERROR_NOT_SUPPORTED. StretchDIBits draws the
// DIB's source rectangle (rows counted from the DIB's bottom for a
// bottom-up DIB, as GDI counts them) through StretchBlt. PlayMetaFile
// draws the picture with its logical window mapped one to one onto the
// DC's pixels, from the window's origin.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/handles.h"

struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// A null or empty name records in memory; a name gets the file at
// CloseMetaFile (written beside it and renamed over it). Null when the name
// cannot be a local path.
KS_PLATFORM_API HDC CreateMetaFileW(LPCWSTR fileName);
// Ends the recording and deletes the DC; null (and no file) when the
// picture could not be written.
KS_PLATFORM_API HMETAFILE CloseMetaFile(HDC dc);
KS_PLATFORM_API BOOL DeleteMetaFile(HMETAFILE metafile);
// The bytes' size with a null buffer; else the bytes copied (0 when the
// buffer is too small).
KS_PLATFORM_API UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID data);
// A handle to a copy of WMF bytes (no placeable header); null
// (ERROR_INVALID_DATA) when the records do not read.
KS_PLATFORM_API HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
KS_PLATFORM_API BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);

// The previous map mode; 0 on failure.
KS_PLATFORM_API int SetMapMode(HDC dc, int mode);
KS_PLATFORM_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
KS_PLATFORM_API BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
// The scan lines drawn (the source height); 0 on failure. SRCCOPY only.
KS_PLATFORM_API int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                                  DWORD rop);
