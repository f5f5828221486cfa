// Device capabilities and the scaling helper that goes with them.
//
//   HDC dc = CreateCompatibleDC(nullptr);
//   const int dpi = GetDeviceCaps(dc, LOGPIXELSY);     // 96
//   const LONG pixels = -MulDiv(points, dpi, 72);
//   DeleteDC(dc);
//
// Every DC of the layer but a printer is a screen-like 96 dots-per-inch
// surface.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

constexpr int TECHNOLOGY = 2;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// Kinds of device that TECHNOLOGY answers.
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

// What RASTERCAPS answers: every DC copies and stretches bitmaps and
// none has a palette (RC_PALETTE is never set).
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;
constexpr int kRasterCaps = RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;

// The capability `index` of the DC: RASTERCAPS kRasterCaps, LOGPIXELSX and LOGPIXELSY 96,
// BITSPIXEL 32, PLANES 1, HORZRES and VERTRES the size of what the DC draws
// into, TECHNOLOGY DT_RASDISPLAY. A virtual printer (virtual_printer.h)
// answers its page instead: DT_RASPRINTER, its resolution, the physical
// page and offsets, the printable area as HORZRES and VERTRES; a
// metafile DC DT_METAFILE. 0 for other indexes and for a handle that is
// not a DC.
KS_PLATFORM_API int GetDeviceCaps(HDC dc, int index);

// number x numerator / denominator through a 64-bit product, rounded half
// away from zero; -1 when the denominator is 0 or the result does not fit.
KS_PLATFORM_API int MulDiv(int number, int numerator, int denominator);
