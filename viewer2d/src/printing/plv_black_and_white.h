// Pure black and white for a raster print: every pixel of a 32-bit bitmap
// becomes black or white by its luminance (0.587 G + 0.299 R + 0.114 B,
// truncated), its alpha kept. On a light page only what is nearly white
// (above 250) stays white; on a dark page what is nearly black (30 or
// below) becomes white and the rest black, so that light lines on a dark
// page print dark on the paper.
//
//   plover::PlvConvertToBlackAndWhite(bitmap, /*dark=*/false);
#pragma once

#include "platform/gdiplus/bitmap.h"

namespace plover {

// False when the bitmap's pixels cannot be locked (nothing changes then).
bool PlvConvertToBlackAndWhite(Gdiplus::Bitmap& bitmap, bool dark);

}  // namespace plover
