// Pattern brushes and the inverting pattern copy: what a splitter bar's
// drag tracker draws with (an 8 x 8 checkerboard inverted over the window,
// inverted again to take it away).
//
//   HBRUSH checker = CreatePatternBrush(cells);        // an 8 x 8 bitmap
//   HGDIOBJ old = SelectObject(dc, checker);
//   PatBlt(dc, x, y, 6, height, PATINVERT);            // drawn
//   PatBlt(dc, x, y, 6, height, PATINVERT);            // gone
//   SelectObject(dc, old);
//
// PATCOPY and PATINVERT take the selected brush, a pattern brush's cells
// laid from the surface's origin. PATINVERT (each pixel XOR the brush)
// draws on surfaces only, not into metafiles.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

constexpr DWORD PATINVERT = 0x005A0049;

// A brush of the 8 x 8 pixels at the bitmap's top left (a smaller bitmap
// repeats); the bitmap may be deleted afterwards. Null for a bad bitmap.
KS_PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
