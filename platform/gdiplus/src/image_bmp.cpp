// BMP files as Windows writes and reads them: OS/2 1.x core headers (with
// three-byte palette entries), the info header and its V2 to V5 forms; 1,
// 4, 8, 16, 24 and 32 bits a pixel, bottom-up or top-down; RLE8 and RLE4
// runs (with their absolute runs, deltas and line ends; pixels a run leaves
// out are clear); bit fields of any masks (16 bits a pixel default to
// 5-5-5, 32 to 8-8-8), their alpha mask where the header or the
// compression gives one. Every read is checked against the bytes; damaged
// files are refused.
#include <array>
#include <cstring>

#include "platform/gdi/picture_limits.h"
#include "platform/gdiplus/src/image_readers.h"

namespace Gdiplus {
namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr double kMetresPerInch = 0.0254;

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
ARGB Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// One channel of a bit-field pixel scaled to 0..255 (0 for an empty mask).
uint32_t Channel(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint64_t m = mask >> shift;
  return uint32_t(((v & mask) >> shift) * 255u / m);
}

struct Header {
  int64_t width = 0, height = 0;  // height negative: top-down
  uint32_t bits = 0, compression = kRgb, colours = 0;
  int32_t ppmX = 0, ppmY = 0;
  std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
  bool hasAlpha = false;
  size_t paletteAt = 0, entryBytes = 4;
};

bool ReadHeader(const std::vector<uint8_t>& b, Header& h) {
  const uint32_t size = U32(&b[14]);
  if (size < 12 || 14 + uint64_t{size} > b.size()) return false;
  const uint8_t* p = &b[14];
  if (size == 12) {  // OS/2 1.x: 16-bit sizes, three-byte palette entries
    h.width = U16(p + 4), h.height = int16_t(U16(p + 6)), h.bits = U16(p + 10);
    h.entryBytes = 3;
  } else {
    if (size < 16) return false;
    h.width = int32_t(U32(p + 4)), h.height = int32_t(U32(p + 8)), h.bits = U16(p + 14);
    if (size >= 20) h.compression = U32(p + 16);
    if (size >= 32) h.ppmX = int32_t(U32(p + 24)), h.ppmY = int32_t(U32(p + 28));
    if (size >= 36) h.colours = U32(p + 32);
  }
  h.paletteAt = 14 + size_t(size);
  if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    const int count = h.compression == kAlphaBitFields ? 4 : 3;
    if (size >= 40 + 4u * count) {
      for (int i = 0; i < count; ++i) h.masks[i] = U32(p + 40 + 4 * i);
    } else if (size == 40) {  // the masks follow the header
      if (h.paletteAt + 4u * count > b.size()) return false;
      for (int i = 0; i < count; ++i) h.masks[i] = U32(&b[h.paletteAt + 4 * i]);
      h.paletteAt += 4u * count;
    } else {
      return false;
    }
    if (h.compression == kBitFields && size >= 56) h.masks[3] = U32(p + 52);
    h.hasAlpha = h.masks[3] != 0;
  } else if (h.bits == 16) {
    h.masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (h.bits == 32) {
    h.masks = {0xFF0000, 0xFF00, 0xFF, 0};
  }
  const bool bitFields = h.compression == kBitFields || h.compression == kAlphaBitFields;
  const bool known = (h.compression == kRgb && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                                                 h.bits == 24 || h.bits == 32)) ||
                     (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4) ||
                     (bitFields && (h.bits == 16 || h.bits == 32));
  // Run-length pictures are bottom-up only.
  return known && h.width > 0 && h.height != 0 && !(h.height < 0 && (h.compression == kRle8 || h.compression == kRle4));
}

bool ReadPalette(const std::vector<uint8_t>& b, const Header& h, std::vector<ARGB>& palette) {
  if (h.bits > 8) return true;
  uint32_t n = h.colours;
  if (n == 0 || n > (1u << h.bits)) n = 1u << h.bits;
  if (h.paletteAt + uint64_t{n} * h.entryBytes > b.size()) return false;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = &b[h.paletteAt + size_t(i) * h.entryBytes];
    palette.push_back(Argb(0xFF, e[2], e[1], e[0]));
  }
  return true;
}

ARGB Entry(const std::vector<ARGB>& palette, uint32_t index) {
  return index < palette.size() ? palette[index] : Color::Black;
}

// The rows of an uncompressed picture.
bool ReadRows(const std::vector<uint8_t>& b, size_t at, const Header& h, const std::vector<ARGB>& palette,
              DecodedImage& out) {
  const uint64_t w = uint64_t(h.width), rows = out.height;
  const uint64_t stride = ((w * h.bits + 31) / 32) * 4;
  if (at > b.size() || stride * rows > b.size() - at) return false;
  out.pixels.assign(w * rows, Color::Black);
  for (uint64_t row = 0; row < rows; ++row) {
    const uint8_t* src = &b[at + stride * (h.height < 0 ? row : rows - 1 - row)];
    ARGB* dst = &out.pixels[row * w];
    for (uint64_t x = 0; x < w; ++x) {
      switch (h.bits) {
        case 24: dst[x] = Argb(0xFF, src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
        case 16:
        case 32: {
          const uint32_t v = h.bits == 16 ? U16(src + x * 2) : U32(src + x * 4);
          const uint32_t a = h.hasAlpha ? Channel(v, h.masks[3]) : 0xFF;
          dst[x] = Argb(a, Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2]));
          break;
        }
        default: {
          const uint32_t perByte = 8 / h.bits, shift = (perByte - 1 - uint32_t(x % perByte)) * h.bits;
          dst[x] = Entry(palette, (src[x / perByte] >> shift) & ((1u << h.bits) - 1));
        }
      }
    }
  }
  return true;
}

// RLE8 and RLE4: a count and a value (RLE4: two indexes taking turns), or
// an escape: 0 line end, 1 picture end, 2 a move right and up, else an
// absolute run of that many indexes, padded to a 16-bit boundary.
bool ReadRuns(const std::vector<uint8_t>& b, size_t at, const Header& h, const std::vector<ARGB>& palette,
              DecodedImage& out) {
  const int64_t w = h.width, rows = out.height;
  const bool four = h.compression == kRle4;
  int64_t x = 0, y = 0;  // y counts rows from the bottom
  const auto put = [&](uint32_t index) {
    if (x < w && y < rows) out.pixels[size_t((rows - 1 - y) * w + x)] = Entry(palette, index);
    ++x;
  };
  if (at > b.size()) return false;
  out.pixels.assign(size_t(w * rows), 0u);  // pixels the runs leave out are clear
  for (size_t i = at; y < rows;) {
    if (b.size() - i < 2) return false;
    const uint32_t count = b[i], value = b[i + 1];
    i += 2;
    if (count > 0) {
      for (uint32_t k = 0; k < count; ++k) put(four ? (k % 2 ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (b.size() - i < 2) return false;
      x += b[i], y += b[i + 1];
      i += 2;
    } else {
      const size_t bytes = four ? (value + 1) / 2 : value, padded = (bytes + 1) & ~size_t(1);
      if (b.size() - i < padded) return false;
      for (uint32_t k = 0; k < value; ++k) put(four ? (k % 2 ? b[i + k / 2] & 0x0F : b[i + k / 2] >> 4) : b[i + k]);
      i += padded;
    }
  }
  return true;  // every row filled without an end mark
}

}  // namespace

bool DecodeBmp(const std::vector<uint8_t>& b, DecodedImage& out) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  Header h;
  if (!ReadHeader(b, h)) return false;
  const int64_t rows = h.height < 0 ? -h.height : h.height;
  if (!ks::gdi::PictureSizeFits(h.width, rows)) return false;
  std::vector<ARGB> palette;
  if (!ReadPalette(b, h, palette)) return false;
  out.width = UINT(h.width), out.height = UINT(rows);
  const bool runs = h.compression == kRle8 || h.compression == kRle4;
  const size_t at = U32(&b[10]);
  if (!(runs ? ReadRuns(b, at, h, palette, out) : ReadRows(b, at, h, palette, out))) return false;
  out.dpiX = h.ppmX > 0 ? REAL(h.ppmX * kMetresPerInch) : 0;
  out.dpiY = h.ppmY > 0 ? REAL(h.ppmY * kMetresPerInch) : 0;
  return true;
}

}  // namespace Gdiplus
