// OrbisSavedPicture: a copy of a region of the renderer's front buffer (3
// bytes a pixel, rows from the bottom) that later frames put back instead
// of drawing the scene again.
//
//   picture.SetAlignWidth(true);            // the next capture cuts w to a multiple of 4
//   picture.Capture(renderer, x, y, w, h);  // the buffer grows to twice what it needs
//   picture.PutBack(renderer);              // scissored to the region, in screen space
//
// A region less than 1 pixel wide or high (a window of 4 pixels or less,
// a viewport collapsed by a bar) captures nothing and leaves no picture.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/types.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/handles.h"
#include "renderer/iks_graphics.h"

namespace orbis3d {

struct PictureRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

class OrbisSavedPicture {
 public:
  void Capture(IKSGraphics* renderer, int x, int y, int width, int height);
  void PutBack(IKSGraphics* renderer) const;
  // Forgets the picture (the buffer stays for the next capture).
  void Clear() { present_ = false; }

  bool Present() const { return present_; }
  const PictureRegion& Region() const { return region_; }
  uint32_t Capacity() const { return capacity_; }
  const BYTE* Bytes() const { return bytes_.get(); }
  void SetAlignWidth(bool align) { alignWidth_ = align; }
  bool AlignWidth() const { return alignWidth_; }

  // The picture as a bitmap compatible with `dc` (blue and red exchanged
  // into a copy, rows padded as bitmaps want them; the picture itself stays
  // as the renderer reads it, so it can still be put back). Null without a
  // picture or when the bitmap cannot be made.
  HBITMAP ToCompatibleBitmap(HDC dc, int* width, int* height) const;
  // The picture as a 24-bit DIB section (blue and red exchanged, rows
  // padded, from the bottom) made with `header`, or with the caller's
  // `info` filled in the same way; *bits receives its bits. Null without a
  // picture or when the section cannot be made.
  HBITMAP ToDibSection(HDC dc, BITMAPINFO* info, void** bits, int* width, int* height) const;

 private:
  BITMAPINFO Header() const;
  // The picture's rows, blue and red exchanged, each padded to 4 bytes.
  void CopySwapped(BYTE* rows) const;

  std::unique_ptr<BYTE[]> bytes_;
  uint32_t capacity_ = 0;
  PictureRegion region_;
  bool alignWidth_ = false;
  bool present_ = false;
};

}  // namespace orbis3d
