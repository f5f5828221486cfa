// Device contexts over a cairo surface owned by someone else: the window
// layer gives each window a surface and hands out DCs on it (GetDC,
// BeginPaint). Drawing code never needs this header.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ks::gdi {

// A DC drawing into `surface` (an image surface; a reference is taken and
// dropped by DeleteDC). Null for a null surface.
KS_PLATFORM_API HDC CreateSurfaceDC(cairo_surface_t* surface);
// The surface a DC draws into (a memory DC: its selected bitmap's); null for
// a bad handle. No reference is added.
KS_PLATFORM_API cairo_surface_t* SurfaceOf(HDC dc);
// A new image surface (ARGB32) of the size, cleared to white; null for a
// size that is not positive or too large.
KS_PLATFORM_API cairo_surface_t* CreateWindowSurface(int width, int height);
KS_PLATFORM_API void ReleaseSurface(cairo_surface_t* surface);

}  // namespace ks::gdi
