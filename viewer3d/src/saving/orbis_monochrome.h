// The one-bit picture of a line-art snapshot: every pixel the nearer of
// white (palette entry 0) and black (entry 1), through a one-bit DIB
// section of the GDI layer; rows from the bottom padded to 4 bytes, written
// as a BMP for the outside raster-to-vector converter (no bits, when the
// section could not be made: Save fails).
//
//   const orbis3d::MonochromeBitmap mono = orbis3d::CreateMonochromeBitmap(image);
//   mono.Save(u"/tmp/part.bmp");   // whole or not at all
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/dib.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace orbis3d {

struct MonochromeBitmap {
  BITMAPINFOHEADER header{};   // bit count 1, 2 colours used and important
  RGBQUAD palette[2]{};        // white, black
  std::vector<uint8_t> bits;   // rows from the bottom, padded to 4 bytes

  bool Save(const WCHAR* path) const;
};

MonochromeBitmap CreateMonochromeBitmap(const OrbisSnapshotImage& image);

}  // namespace orbis3d
