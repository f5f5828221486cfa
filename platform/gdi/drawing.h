// GDI shapes: filled and framed rectangles and lines with the DC's pen and
// brush. Coordinates are pixels of the DC; rectangles exclude their right and
// bottom edges, as GDI's do.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

// `brush` may be a system colour index + 1 (COLOR_WINDOW + 1), as class
// backgrounds are given.
KS_PLATFORM_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
KS_PLATFORM_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Outline with the pen, inside filled with the brush.
KS_PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
KS_PLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws to (x, y) without its last pixel, and moves there.
KS_PLATFORM_API BOOL LineTo(HDC dc, int x, int y);
// The connected segments through `count` points with the DC's pen, as one
// stroke: a dash runs on across corners, and a pen wider than a pixel
// meets itself in round joins with round ends. The current position is
// neither used nor changed. FALSE for fewer than 2 points.
KS_PLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
