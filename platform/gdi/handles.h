// Opaque GDI handle types (device contexts, bitmaps, fonts), pointer-sized as
// on Windows. Code that only stores or passes a handle includes this; the
// drawing layer that gives the handles meaning builds on the same names.
#pragma once

struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HRGN__;
using HRGN = HRGN__*;
// An enhanced metafile held in memory.
struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;
// Any of the object handles above, as SelectObject and DeleteObject take them.
using HGDIOBJ = void*;
