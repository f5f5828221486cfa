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

// A 3D edge along the rectangle's sides: the outer and inner lines of one
// pixel each in the system's 3D colours (raised: light above and left,
// shadow below and right; sunken the other way round). BF_MIDDLE fills
// what is inside with COLOR_BTNFACE, BF_ADJUST shrinks `rect` by what was
// drawn. Diagonal, soft, flat and mono edges are not drawn (FALSE).
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_DIAGONAL = 0x0010;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;
KS_PLATFORM_API BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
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
