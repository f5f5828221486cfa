// The one size limit for pictures: what the image decoders take in is what
// the metafile players draw, so that a picture the 2D control shows also
// prints and exports (as vector output, played from its metafile) instead
// of leaving an empty frame.
//
//   if (!ks::gdi::PictureSizeFits(width, height)) refuse("the picture is too large");
#pragma once

#include <cstdint>

namespace ks::gdi {

// 2^28 pixels: 1 GiB of ARGB.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 28;
// Cairo's image surfaces, which every drawing of a picture goes through.
inline constexpr int64_t kMaxPictureSide = 32767;

inline bool PictureSizeFits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         uint64_t(width) * uint64_t(height) <= kMaxPicturePixels;
}

}  // namespace ks::gdi
