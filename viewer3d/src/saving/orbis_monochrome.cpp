/*
 * Turns a 32-bit snapshot into a one-bit picture by letting GDI map the colours, then writes it
 * out as a BMP. CreateMonochromeBitmap fills the header and palette that Save later writes byte
 * for byte, so both must go on describing the copied bits. When a GDI step fails the bits stay
 * empty, and that is what Save checks before it writes.
 */
#include "viewer3d/src/saving/orbis_monochrome.h"

#include <string>

#include "platform/base/wholefile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

namespace orbis3d {

namespace {

// Rows are rounded up to whole 32-bit words: a width of 32 gives 4 bytes, a width of 33 gives (33
// + 31) / 32 * 4 = 8.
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
  // A one-bit DIB section of the same size takes the pixels; each becomes
  // the nearer of its two colours.
  struct {
    // BITMAPINFO declares room for one colour only, so a struct of the same layout carries both.
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{hd, {mono.palette[0], mono.palette[1]}};
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = dc ? CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                          nullptr, 0)
                       : nullptr;
  const BITMAPINFO source = image.Header(0);
  // SetDIBits returns the number of rows it set; fewer than the full height counts as failure.
  if (section && SetDIBits(dc, section, 0, static_cast<UINT>(h), image.Pixels().data(), &source, DIB_RGB_COLORS) == h) {
    // This memory belongs to the section, so it is copied before DeleteObject.
    const auto* start = static_cast<const uint8_t*>(bits);
    mono.bits.assign(start, start + stride * h);
  }
  if (section) DeleteObject(section);
  if (dc) DeleteDC(dc);
  return mono;
}

bool MonochromeBitmap::Save(const WCHAR* path) const {
  if (bits.empty()) return false;
  // The 14 bytes of the file header are written field by field, since a struct of them would be
  // padded after the first.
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
