// The workspace's thumbnail of a 3D document: the control's full-size
// image of its view shrunk to 120 pixels wide and written as a BMP.
//
//   ksviewer::PreviewSize size = ksviewer::PreviewSizeOf(200, 150);   // 120 x 90
//   ksviewer::WritePreviewImage(u"/ws/BirdEyeFull.bmp", u"/ws/BirdEye.bmp");
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

inline constexpr UINT kPreviewWidth = 120;

struct PreviewSize {
  UINT width;
  UINT height;
};

// 120 wide, the height scaled in unsigned arithmetic (height * 120 / width,
// truncated); {0, 0} for an image of no width.
PreviewSize PreviewSizeOf(UINT width, UINT height);

// Reads the full image, writes its thumbnail through the "image/bmp"
// encoder: the target is written whole or not at all. False when the
// image cannot be read, has no thumbnail (a side of 0) or cannot be written.
bool WritePreviewImage(const ks::wstring& fullImage, const ks::wstring& target);

}  // namespace ksviewer
