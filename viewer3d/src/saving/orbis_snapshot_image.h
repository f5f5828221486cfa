// OrbisSnapshotImage: the pixels of one off-screen snapshot, a bottom-up
// 32-bit DIB (blue, green, red, unused) with the memory device context the
// renderer draws into, and their encoding into image files.
//
//   std::string why;
//   orbis3d::OrbisSnapshotImage image;
//   if (!image.Allocate(2000, 1000, &why)) ... refused before any allocation
//   control.RenderSnapshot(image.Dc(), 2000, 1000);
//   image.Finish();                                      // the drawing is in the pixels
//   image.SaveBmp(u"/out/a.bmp", 300);                   // 24-bit, 11811 pixels a metre
//   image.SaveJpeg(u"/out/a.jpg", 80);                   // baseline
//
// Sizes above kMaxSide a side, or needing more memory than is free, are
// refused before anything is allocated. Files are written beside their
// target and renamed into place, so each is there whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/handles.h"

namespace orbis3d {

// Pixels per metre of a resolution in dots per inch, truncated.
LONG PixelsPerMetre(unsigned dpi);

class OrbisSnapshotImage {
 public:
  static constexpr unsigned kMaxSide = 16384;

  OrbisSnapshotImage() = default;
  OrbisSnapshotImage(const OrbisSnapshotImage&) = delete;
  OrbisSnapshotImage& operator=(const OrbisSnapshotImage&) = delete;
  ~OrbisSnapshotImage();

  // False, with the reason, for a size of 0 or above kMaxSide, a size the
  // free memory cannot hold, or a device context that cannot be made.
  bool Allocate(unsigned width, unsigned height, std::string* why);
  HDC Dc() const { return dc_; }
  // Brings what was drawn into the pixels.
  void Finish();

  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  // The pixels, row 0 the lowest.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // The header of the pixels (32 bits, bottom-up, the resolution given).
  BITMAPINFO Header(unsigned dpi) const;

  // A 24-bit BMP with the resolution (dpi 0: the encoder's default),
  // written by the GDI+ layer straight from the pixels.
  bool SaveBmp(const WCHAR* path, unsigned dpi) const;
  bool SaveJpeg(const WCHAR* path, int quality) const;

 private:
  unsigned width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  HDC dc_ = nullptr;
};

}  // namespace orbis3d
