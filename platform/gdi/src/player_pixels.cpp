// The player's pictures: device-independent bitmaps of EMF records and the
// 32-bit pixels of EMF+ bitmaps, made cairo surfaces with every colour
// through the player's hook.
#include <algorithm>
#include <cstring>

#include "platform/gdi/src/emf_player_state.h"
#include "platform/gdi/picture_limits.h"

namespace ks {
namespace {

// Extracts one colour field and widens it to 0..255: under the mask 0x7C00 a field of 16 becomes
// 16 * 255 / 31 = 131. An empty mask has to return early, as the search for its lowest bit would
// not end.
uint32_t Shifted(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint32_t m = mask >> shift;
  return m ? uint32_t(((v & mask) >> shift) * 255u / m) : 0;
}

// A PNG file in memory, read by cairo.
struct PngBytes {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};
cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* png = static_cast<PngBytes*>(closure);
  // Cairo expects the buffer filled completely, so a short remainder is an error. `at` never
  // passes the size, so the subtraction cannot wrap.
  if (png->bytes.size() - png->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, png->bytes.data() + png->at, length);
  png->at += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t BigEndian32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

}  // namespace

// Both kinds of bitmap end in ArgbSurface, which copies the pixels; the decoded PNG and the
// widened rows can therefore go when this returns. Null stands for data that is malformed or in a
// format not handled here.
SurfacePtr EmfPlayerState::PlusBitmapSurface(std::span<const uint8_t> b) const {
  // Width, height, stride, pixel format, type (0 pixels, 1 a compressed
  // file), then the data.
  constexpr uint32_t kArgb = emfplus::kPixelFormat32bppArgb, kPargb = 0x000E200B, kRgb32 = 0x00022009,
                     kRgb24 = 0x00021808;
  int32_t w = 0, h = 0, stride = 0;
  uint32_t format = 0, kind = 0;
  if (!ReadAt(b, 0, w) || !ReadAt(b, 4, h) || !ReadAt(b, 8, stride) || !ReadAt(b, 12, format) ||
      !ReadAt(b, 16, kind))
    return nullptr;
  const std::span<const uint8_t> data = b.subspan(20);
  if (kind == 1) {
    // A PNG's signature is followed by the length and type of its header chunk, four bytes each,
    // which puts the width at byte 16 and the height at 20.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size the PNG's header gives is checked before cairo decodes it.
    if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0 ||
        !gdi::PictureSizeFits(BigEndian32(&data[16]), BigEndian32(&data[20])))
      return nullptr;
    PngBytes png{data};
    SurfacePtr decoded(cairo_image_surface_create_from_png_stream(ReadPng, &png));
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(decoded.get());
    const bool alpha = cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32;
    // ArgbSurface reads four bytes per pixel, so any other layout cairo may decode to is refused.
    if (!alpha && cairo_image_surface_get_format(decoded.get()) != CAIRO_FORMAT_RGB24) return nullptr;
    return ArgbSurface(cairo_image_surface_get_data(decoded.get()), cairo_image_surface_get_width(decoded.get()),
                       cairo_image_surface_get_height(decoded.get()),
                       size_t(cairo_image_surface_get_stride(decoded.get())), alpha, true);
  }
  const int bytesPerPixel = format == kRgb24 ? 3 : 4;
  if (kind != 0 || !gdi::PictureSizeFits(w, h) || stride < int64_t(w) * bytesPerPixel) return nullptr;
  if (format != kArgb && format != kPargb && format != kRgb32 && format != kRgb24) return nullptr;
  // Dividing avoids a product that could overflow. The last row must be present with its padding:
  // 23 bytes at a stride of 12 hold one row, not two.
  if (data.size() / size_t(stride) < size_t(h)) return nullptr;
  if (format != kRgb24) return ArgbSurface(data.data(), w, h, size_t(stride), format != kRgb32, format == kPargb);
  // Blue, green, red triples, widened to the 32-bit rows ArgbSurface reads.
  std::vector<uint8_t> wide(size_t(w) * 4 * size_t(h));
  // The fourth byte of each widened pixel stays zero; ArgbSurface is told there is no alpha and
  // makes it opaque.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      std::memcpy(&wide[(size_t(y) * w + x) * 4], &data[size_t(y) * stride + size_t(x) * 3], 3);
  return ArgbSurface(wide.data(), w, h, size_t(w) * 4, false, false);
}

// Copies the pixels into a new premultiplied surface, passing each through the hook as a straight
// colour. The order matters: alpha is forced first, then premultiplied input is undone, then the
// hook runs, and the result is multiplied by the alpha the hook returned.
SurfacePtr EmfPlayerState::ArgbSurface(const uint8_t* pixels, int width, int height, size_t stride, bool alpha,
                                       bool premultiplied) const {
  SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(s.get());
  uint8_t* out = cairo_image_surface_get_data(s.get());
  const int outStride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = pixels + size_t(y) * stride;
    auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * outStride);
    for (int x = 0; x < width; ++x) {
      uint32_t argb;
      // The input is a byte buffer that need not be aligned for 32-bit reads.
      std::memcpy(&argb, in + 4 * size_t(x), 4);
      if (!alpha) argb |= 0xFF000000u;
      uint32_t a = argb >> 24;
      if (premultiplied && a && a < 255) {  // back to straight colours for the hook
        // With a = 128, a stored 64 becomes 127 and is multiplied back to 64 below. The cap
        // handles channels larger than their alpha, which valid premultiplied data does not have.
        const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, c * 255 / a); };
        argb = (a << 24) | (un((argb >> 16) & 0xFF) << 16) | (un((argb >> 8) & 0xFF) << 8) | un(argb & 0xFF);
      }
      if (hook_) argb = hook_(argb);
      a = argb >> 24;
      const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((argb >> 16) & 0xFF) << 16) | (pre((argb >> 8) & 0xFF) << 8) | pre(argb & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

// Decodes any accepted depth into opaque, top-down 32-bit rows and leaves the hook and the surface
// to ArgbSurface.
SurfacePtr EmfPlayerState::DibSurface(std::span<const uint8_t> info, std::span<const uint8_t> bits) const {
  emf::BitmapInfoHeader h;
  if (info.size() < sizeof h) return nullptr;
  std::memcpy(&h, info.data(), sizeof h);
  // A negative height marks rows stored top-down. It is widened before the negation because the
  // lowest 32-bit value has no positive counterpart.
  const int64_t w = h.width, rows = h.height < 0 ? -int64_t(h.height) : h.height;
  if (h.size < 40 || h.size > info.size() || !gdi::PictureSizeFits(w, rows)) return nullptr;
  const uint32_t bpp = h.bitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
  if (h.compression != 0 && !(h.compression == 3 && (bpp == 16 || bpp == 32))) return nullptr;
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  const size_t tableAt = h.size;
  if (h.compression == 3) {
    // Headers of 52 bytes or more hold the three masks themselves, at offset 40; after a shorter
    // one they follow the header.
    if (h.size >= 52) {
      std::memcpy(masks, info.data() + 40, 12);
    } else {
      if (info.size() < tableAt + 12) return nullptr;
      std::memcpy(masks, info.data() + tableAt, 12);
    }
  }
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // A zero count means a full table, 16 entries at 4 bits. A table cut short just yields a
    // smaller palette, and indices beyond it are drawn black.
    const size_t n = h.clrUsed ? std::min<size_t>(h.clrUsed, 256) : (size_t(1) << bpp);
    for (size_t k = 0; k < n && tableAt + 4 * k + 4 <= info.size(); ++k) {
      const uint8_t* q = info.data() + tableAt + 4 * k;
      palette.push_back(0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0]);
    }
  }
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, so (240 + 31) / 32 = 8
  // words, or 32 bytes.
  const size_t stride = size_t((w * bpp + 31) / 32) * 4;
  if (bits.size() / stride < size_t(rows)) return nullptr;
  std::vector<uint32_t> argb(size_t(w) * size_t(rows));
  for (int64_t y = 0; y < rows; ++y) {
    // Bottom-up bitmaps store the last row first, so the source row is mirrored and the output is
    // top-down either way.
    const uint8_t* in = bits.data() + size_t(h.height < 0 ? y : rows - 1 - y) * stride;
    uint32_t* out = argb.data() + size_t(y) * size_t(w);
    for (int64_t x = 0; x < w; ++x) {
      uint32_t c = 0xFF000000u;
      if (bpp <= 8) {
        const size_t bit = size_t(x) * bpp;
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is shifted down by 4 and
        // pixel 1 by 0.
        const uint32_t index = (in[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        c = index < palette.size() ? palette[index] : 0xFF000000u;
      } else if (bpp == 24) {
        const uint8_t* q = in + 3 * x;
        c |= (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
      } else {
        uint32_t v = 0;
        std::memcpy(&v, in + x * (bpp / 8), bpp / 8);
        // Alpha is already 255 in c, so a 32-bit pixel's bits outside the three masks have no
        // effect.
        c |= (Shifted(v, masks[0]) << 16) | (Shifted(v, masks[1]) << 8) | Shifted(v, masks[2]);
      }
      out[x] = c;
    }
  }
  return ArgbSurface(reinterpret_cast<const uint8_t*>(argb.data()), int(w), int(rows), size_t(w) * 4, false, false);
}

}  // namespace ks
