/*
 * Owns a snapshot's pixels and encodes them through GDI+. Allocate checks the size and the free
 * memory, then makes the pixel vector and a device context over its storage, so the vector must
 * not be resized while that context is in use. After drawing, Finish has to run before the pixels
 * are read or saved. Both savers describe the pixels through Header and return false when there
 * are none.
 */
#include "viewer3d/src/saving/orbis_snapshot_image.h"

#include <memory>
#include <new>

#include "platform/base/memstatus.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/gl/device_context.h"
#include "viewer3d/src/saving/ox_find_image_encoder.h"

namespace orbis3d {

namespace {

// The pixels, the encoder's copy and its file bytes are alive at once.
constexpr uint64_t kSnapshotCopies = 3;

// Looks up the encoder by MIME type first, then wraps the pixels in a GDI+ bitmap; an unknown type
// or an invalid bitmap ends it before a file is written.
bool SnapshotSaveThrough(const OrbisSnapshotImage& image, const WCHAR* path, const WCHAR* mimeType, unsigned dpi,
                         const Gdiplus::EncoderParameters* params) {
  CLSID encoder{};
  if (OX_FindImageEncoder(mimeType, &encoder) < 0) return false;
  const BITMAPINFO header = image.Header(dpi);
  Gdiplus::Bitmap bitmap(&header, image.Pixels().data());
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  if (dpi != 0) bitmap.SetResolution(static_cast<Gdiplus::REAL>(dpi), static_cast<Gdiplus::REAL>(dpi));
  return bitmap.Save(path, &encoder, params) == Gdiplus::Ok;
}

}  // namespace

// The fraction is dropped: 96 dpi is 3779.53 and gives 3779.
LONG PixelsPerMetre(unsigned dpi) { return static_cast<LONG>(dpi * 39.3700787); }

// The context goes first; the pixels it draws into are destroyed after this body.
OrbisSnapshotImage::~OrbisSnapshotImage() {
  if (dc_) ks::gl::DeleteDC(dc_);
}

bool OrbisSnapshotImage::Allocate(unsigned width, unsigned height, std::string* why) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    *why = "a snapshot of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is outside 1 to " + std::to_string(kMaxSide) + " a side";
    return false;
  }
  // Widened before multiplying, so the product is formed in 64 bits. A 2000 x 1000 image takes
  // 8,000,000 bytes and is checked against three times that.
  const uint64_t bytes = uint64_t{width} * height * 4;
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  // When the query fails or reports nothing free, the check is skipped and the allocation itself
  // decides.
  if (GlobalMemoryStatusEx(&memory) && memory.ullAvailPhys != 0 && bytes * kSnapshotCopies > memory.ullAvailPhys) {
    *why = "a snapshot of " + std::to_string(width) + " x " + std::to_string(height) + " pixels needs " +
           std::to_string(bytes * kSnapshotCopies >> 20) + " MiB, more than the " +
           std::to_string(memory.ullAvailPhys >> 20) + " MiB free";
    return false;
  }
  try {
    pixels_.assign(static_cast<size_t>(width) * height, 0);
  } catch (const std::bad_alloc&) {
    *why = "no memory for the snapshot's pixels";
    return false;
  }
  dc_ = ks::gl::CreateBitmapDC(pixels_.data(), static_cast<int>(width), static_cast<int>(height));
  if (!dc_) {
    // A failed image keeps no pixels, which makes both savers return false; width and height are
    // set only once everything has succeeded.
    pixels_.clear();
    *why = "no memory device context for the snapshot";
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void OrbisSnapshotImage::Finish() {
  if (dc_) ks::gl::FlushDC(dc_);
}

BITMAPINFO OrbisSnapshotImage::Header(unsigned dpi) const {
  BITMAPINFO info{};
  BITMAPINFOHEADER& h = info.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = static_cast<LONG>(width_);
  // A positive height marks the rows as bottom-up.
  h.biHeight = static_cast<LONG>(height_);
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  // The largest image, 16384 a side, gives 2^30 bytes, which fits the 32-bit field.
  h.biSizeImage = width_ * height_ * 4;
  h.biXPelsPerMeter = h.biYPelsPerMeter = PixelsPerMetre(dpi);
  return info;
}

bool OrbisSnapshotImage::SaveBmp(const WCHAR* path, unsigned dpi) const {
  // Straight from the pixels: a bitmap copy of them would double the
  // memory a large snapshot touches.
  const BITMAPINFO header = Header(dpi);
  const auto resolution = static_cast<Gdiplus::REAL>(dpi);
  return !pixels_.empty() && Gdiplus::SaveDibAsBmp(&header, pixels_.data(), resolution, resolution, path) == Gdiplus::Ok;
}

bool OrbisSnapshotImage::SaveJpeg(const WCHAR* path, int quality) const {
  // The encoder parameters hold a pointer to this variable, so it has to live until the save
  // returns.
  LONG value = quality;
  const Gdiplus::EncoderParameters params{
      1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &value}}};
  return !pixels_.empty() && SnapshotSaveThrough(*this, path, u"image/jpeg", 0, &params);
}

}  // namespace orbis3d
