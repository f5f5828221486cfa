// Device contexts over a cairo surface owned by someone else: the window
// layer gives each window a surface and hands out DCs on it (GetDC,
// BeginPaint). Drawing code never needs this header.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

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
// Sets `cr` (on SurfaceOf(dc)) to draw in the DC's device pixels: nothing
// for a screen-like DC, pixels to points for a virtual printer.
KS_PLATFORM_API void ApplyDeviceTransform(HDC dc, cairo_t* cr);
// A surface that records drawing as vectors (a printer's PDF page) rather
// than pixels: no pixels to read or mask there.
KS_PLATFORM_API bool IsVectorSurface(cairo_surface_t* surface);
// One device pixel of the DCs drawing on `surface`, in the surface's own
// units: 1, or on a virtual printer's page (in points) 72 / its dpi. A pen
// thinner than a device pixel is drawn one device pixel wide, which on
// paper is the printer's pixel, not a point.
KS_PLATFORM_API double DevicePixelOn(cairo_surface_t* surface);

}  // namespace ks::gdi
