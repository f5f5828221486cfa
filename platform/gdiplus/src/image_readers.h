// The image readers that work on bytes in memory (image_gif_tiff.cpp,
// image_bmp.cpp),
// shared with the reader that tells the formats apart (image.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdiplus/color.h"
#include "platform/gdiplus/metafile.h"

namespace Gdiplus {

struct DecodedImage {
  UINT width = 0, height = 0;
  REAL dpiX = 0, dpiY = 0;  // 0: none recorded
  std::vector<ARGB> pixels;  // unpremultiplied, rows top-down
};

// BMP files of every header, depth and compression Windows reads
// (image_bmp.cpp).
bool DecodeBmp(const std::vector<uint8_t>& bytes, DecodedImage& out);
bool DecodeGif(const std::vector<uint8_t>& bytes, DecodedImage& out);
bool DecodeTiff(const std::vector<uint8_t>& bytes, DecodedImage& out);
// The resolution of an APP1 "Exif" block's first directory, in dots per
// inch; false when it records none.
bool ExifResolution(std::span<const uint8_t> app1, REAL& dpiX, REAL& dpiY);

}  // namespace Gdiplus
