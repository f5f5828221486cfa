// A locked rectangle of a bitmap's pixels (Bitmap::LockBits): rows a caller
// scans or fills in place instead of one pixel call each.
//
//   Gdiplus::Rect area{0, 0, 512, 256};
//   Gdiplus::BitmapData data{};
//   if (bitmap.LockBits(&area, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
//     const auto* row = static_cast<const Gdiplus::ARGB*>(data.Scan0);   // then row += data.Stride / 4
//     bitmap.UnlockBits(&data);
//   }
#pragma once

#include "platform/base/types.h"
#include "platform/gdiplus/pixel_format.h"

namespace Gdiplus {

struct Rect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};

enum ImageLockMode {
  ImageLockModeRead = 1,
  ImageLockModeWrite = 2,
  ImageLockModeUserInputBuf = 4,
};

struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;  // bytes from one row to the next
  Gdiplus::PixelFormat PixelFormat;
  void* Scan0;  // the first pixel of the rectangle's top row
  UINT_PTR Reserved;
};

}  // namespace Gdiplus
