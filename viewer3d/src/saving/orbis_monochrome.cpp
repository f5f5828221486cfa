#include "viewer3d/src/saving/orbis_monochrome.h"

#include <string>

#include "platform/base/wholefile.h"

namespace orbis3d {

namespace {

size_t MonochromeStride(LONG width) { return (static_cast<size_t>(width) + 31) / 32 * 4; }

void MonochromePut(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);
}

}  // namespace

MonochromeBitmap CreateMonochromeBitmap(const OrbisSnapshotImage& image) {
  MonochromeBitmap mono;
  const LONG w = static_cast<LONG>(image.Width()), h = static_cast<LONG>(image.Height());
  BITMAPINFOHEADER& hd = mono.header;
  hd.biSize = sizeof(BITMAPINFOHEADER);
  hd.biWidth = w;
  hd.biHeight = h;
  hd.biPlanes = 1;
  hd.biBitCount = 1;
  hd.biCompression = BI_RGB;
  const size_t stride = MonochromeStride(w);
  hd.biSizeImage = static_cast<DWORD>(stride * h);
  hd.biClrUsed = hd.biClrImportant = 2;
  mono.palette[0] = RGBQUAD{255, 255, 255, 0};
  mono.palette[1] = RGBQUAD{0, 0, 0, 0};
  mono.bits.assign(stride * h, 0);
  const std::vector<uint32_t>& pixels = image.Pixels();
  for (LONG row = 0; row < h; ++row) {
    for (LONG x = 0; x < w; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(row) * w + x];
      const int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
      // Nearer to black than to white (squared distances; ties go white).
      const int toBlack = r * r + g * g + b * b;
      const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
      if (toBlack < toWhite) mono.bits[stride * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return mono;
}

bool MonochromeBitmap::Black(int x, int row) const {
  return (bits[MonochromeStride(header.biWidth) * row + x / 8] & (0x80 >> (x % 8))) != 0;
}

bool MonochromeBitmap::Save(const WCHAR* path) const {
  const uint32_t offset = 14 + sizeof header + sizeof palette;
  std::string out;
  out.reserve(offset + bits.size());
  const uint16_t magic = 0x4D42, zero16 = 0;
  const uint32_t size = static_cast<uint32_t>(offset + bits.size());
  MonochromePut(out, &magic, 2);
  MonochromePut(out, &size, 4);
  MonochromePut(out, &zero16, 2);
  MonochromePut(out, &zero16, 2);
  MonochromePut(out, &offset, 4);
  MonochromePut(out, &header, sizeof header);
  MonochromePut(out, palette, sizeof palette);
  MonochromePut(out, bits.data(), bits.size());
  return ks::WriteFileAtomically(ks::wstring_view(path), out);
}

}  // namespace orbis3d
