// Bitmap::LockBits and UnlockBits: the pixels are kept as 32-bit ARGB rows,
// so a lock in that format hands out the bitmap's own rows.
#include <algorithm>

#include "platform/gdiplus/bitmap.h"

namespace Gdiplus {

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!data) return Record(InvalidParameter);
  if (locked_) return Record(WrongState);
  if (flags & ImageLockModeUserInputBuf) return Record(NotImplemented);
  if (format != PixelFormat32bppARGB) return Record(NotImplemented);
  const Rect whole{0, 0, width_, height_};
  const Rect area = rect ? *rect : whole;
  if (width_ <= 0 || area.Width <= 0 || area.Height <= 0 || area.X < 0 || area.Y < 0 ||
      area.X > width_ - area.Width || area.Y > height_ - area.Height)
    return Record(InvalidParameter);
  data->Width = UINT(area.Width);
  data->Height = UINT(area.Height);
  data->Stride = width_ * INT(sizeof(ARGB));
  data->PixelFormat = format;
  data->Scan0 = &At(area.X, area.Y);
  data->Reserved = 0;
  locked_ = true;
  lockFlags_ = flags;
  if (flags & ImageLockModeWrite) whole_ = false;  // any pixel may come back
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
  if (!data || !locked_) return Record(data ? WrongState : InvalidParameter);
  locked_ = false;
  // A format without alpha keeps every pixel opaque, whatever was written.
  if ((lockFlags_ & ImageLockModeWrite) && !(format_ & PixelFormatAlpha))
    for (ARGB& p : pixels_) p |= 0xFF000000u;
  return Ok;
}

}  // namespace Gdiplus
