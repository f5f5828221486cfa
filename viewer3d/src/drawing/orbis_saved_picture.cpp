/*
 * Keeps one region of the front buffer in memory and either writes it back to the renderer or
 * turns it into a Windows bitmap. Capture fills the buffer and records the region, and the other
 * methods rely on both, so they do nothing until a capture has succeeded. The stored rows are
 * tightly packed in the renderer's channel order; the bitmap paths swap and pad into separate
 * memory, which leaves the picture fit for PutBack.
 */
#include "viewer3d/src/drawing/orbis_saved_picture.h"

#include <vector>

#include "platform/gdi/gdi_objects.h"

namespace orbis3d {

void OrbisSavedPicture::Capture(IKSGraphics* renderer, int x, int y, int width, int height) {
  if (!renderer) return;
  // Cuts down, not up: 1023 becomes 1020, and 3 becomes 0, which the size check below turns away.
  // The request holds for one capture.
  if (alignWidth_ && width % 4 != 0) width -= width % 4;
  alignWidth_ = false;
  if (width < 1 || height < 1) {
    // Nothing to read: no picture rather than a negative size.
    present_ = false;
    return;
  }
  // Computed in 64 bits so the product cannot wrap: 1920 x 1080 x 3 = 6220800 bytes, for which
  // 12441600 are allocated.
  const uint64_t needed = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
  if (needed > capacity_) {
    const uint64_t grown = needed * 2;
    // capacity_ has 32 bits, so a need above 2147483647 bytes is refused; the old buffer stays but
    // no longer counts as a picture.
    if (grown > UINT32_MAX) {
      present_ = false;
      return;
    }
    bytes_ = std::make_unique<BYTE[]>(grown);
    capacity_ = static_cast<uint32_t>(grown);
  }
  region_ = PictureRegion{x, y, width, height};
  renderer->GetFrontBuffer(x, y, static_cast<UINT>(width), static_cast<UINT>(height), bytes_.get());
  present_ = true;
}

void OrbisSavedPicture::PutBack(IKSGraphics* renderer) const {
  if (!renderer || !present_) return;
  const auto width = static_cast<UINT>(region_.width), height = static_cast<UINT>(region_.height);
  renderer->EnableScreenSpace(VARIANT_FALSE);
  renderer->EnableRenderState(KSG_SCISSOR_TEST);
  renderer->SetScissorBox(region_.x, region_.y, width, height);
  renderer->PutFrontBuffer(region_.x, region_.y, width, height, bytes_.get());
  renderer->DisableScreenSpace();
}

BITMAPINFO OrbisSavedPicture::Header() const {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = region_.width;
  info.bmiHeader.biHeight = region_.height;  // the renderer's rows come from the bottom, as a DIB's
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void OrbisSavedPicture::CopySwapped(BYTE* rows) const {
  const int w = region_.width, h = region_.height;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  // Rounds up to a multiple of 4: 5 pixels are 15 bytes and take 16. `rows` must hold this many
  // bytes times the height.
  const size_t paddedRow = (rowBytes + 3) / 4 * 4;
  for (int y = 0; y < h; ++y) {
    const BYTE* in = bytes_.get() + static_cast<size_t>(y) * rowBytes;
    BYTE* out = rows + static_cast<size_t>(y) * paddedRow;
    for (int x = 0; x < w; ++x) {
      out[3 * x] = in[3 * x + 2];
      out[3 * x + 1] = in[3 * x + 1];
      out[3 * x + 2] = in[3 * x];
    }
  }
}

// The caller owns the bitmap and frees it with DeleteObject.
HBITMAP OrbisSavedPicture::ToCompatibleBitmap(HDC dc, int* width, int* height) const {
  if (!present_) return nullptr;
  const int w = region_.width, h = region_.height;
  std::vector<BYTE> rows((static_cast<size_t>(w) * 3 + 3) / 4 * 4 * static_cast<size_t>(h));
  CopySwapped(rows.data());
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  if (!bitmap) return nullptr;
  const BITMAPINFO info = Header();
  SetDIBits(dc, bitmap, 0, static_cast<UINT>(h), rows.data(), &info, DIB_RGB_COLORS);
  if (width) *width = w;
  if (height) *height = h;
  return bitmap;
}

// `bits` is required, and the memory it receives belongs to the section, so it lasts until the
// bitmap is deleted.
HBITMAP OrbisSavedPicture::ToDibSection(HDC dc, BITMAPINFO* info, void** bits, int* width, int* height) const {
  if (bits) *bits = nullptr;
  if (!present_ || !bits) return nullptr;
  BITMAPINFO own = Header();
  if (info) *info = own;
  HBITMAP section = CreateDIBSection(dc, info ? info : &own, DIB_RGB_COLORS, bits, nullptr, 0);
  if (!section) return nullptr;
  CopySwapped(static_cast<BYTE*>(*bits));
  if (width) *width = region_.width;
  if (height) *height = region_.height;
  return section;
}

}  // namespace orbis3d
