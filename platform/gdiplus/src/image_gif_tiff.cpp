// GIF (giflib: the first frame on its logical screen, the transparent
// colour as clear pixels) and TIFF (libtiff: the first page, any layout
// libtiff turns into RGBA, with its resolution) decoded from bytes in
// memory; and the resolution an EXIF block records.
#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/picture_limits.h"
#include "platform/gdiplus/src/image_readers.h"

namespace Gdiplus {
namespace {

struct ByteSource {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};

int GifRead(GifFileType* gif, GifByteType* out, int n) {
  auto* m = static_cast<ByteSource*>(gif->UserData);
  const size_t take = std::min(size_t(std::max(n, 0)), m->bytes.size() - m->at);
  std::memcpy(out, m->bytes.data() + m->at, take);
  m->at += take;
  return int(take);
}

tsize_t TiffRead(thandle_t h, tdata_t out, tsize_t n) {
  auto* m = static_cast<ByteSource*>(h);
  const size_t take = std::min(size_t(std::max<tsize_t>(n, 0)), m->bytes.size() - std::min(m->at, m->bytes.size()));
  std::memcpy(out, m->bytes.data() + m->at, take);
  m->at += take;
  return tsize_t(take);
}
tsize_t TiffWrite(thandle_t, tdata_t, tsize_t) { return -1; }
toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<ByteSource*>(h);
  const uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
  const uint64_t to = base + off;
  if (to > m->bytes.size()) return toff_t(-1);
  m->at = size_t(to);
  return to;
}
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<ByteSource*>(h)->bytes.size(); }
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff reports through process-wide handlers; a bad file is a null image.
void Silence() {
  static const bool once = [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
  }();
  (void)once;
}

}  // namespace

bool DecodeGif(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  ByteSource m{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&m, GifRead, &error);
  if (!gif) return false;
  bool ok = false;
  if (ks::gdi::PictureSizeFits(gif->SWidth, gif->SHeight) &&
      DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& frame = gif->SavedImages[0];
    const GifImageDesc& d = frame.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &gcb);
    if (map && frame.RasterBits && d.Left >= 0 && d.Top >= 0 && d.Width >= 0 && d.Height >= 0) {
      out.width = UINT(gif->SWidth), out.height = UINT(gif->SHeight);
      out.pixels.assign(size_t(out.width) * out.height, 0);  // outside the frame: clear
      for (int y = 0; y < d.Height && d.Top + y < gif->SHeight; ++y)
        for (int x = 0; x < d.Width && d.Left + x < gif->SWidth; ++x) {
          const int index = frame.RasterBits[size_t(y) * d.Width + x];
          if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
          const GifColorType c = map->Colors[index];
          out.pixels[size_t(d.Top + y) * out.width + size_t(d.Left + x)] =
              0xFF000000u | (ARGB(c.Red) << 16) | (ARGB(c.Green) << 8) | c.Blue;
        }
      ok = true;
    }
  }
  DGifCloseFile(gif, &error);
  return ok;
}

bool DecodeTiff(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  Silence();
  ByteSource m{bytes};
  TIFF* tif = TIFFClientOpen("memory", "rm", &m, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
  if (!tif) return false;
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  bool ok = false;
  if (ks::gdi::PictureSizeFits(w, h)) {
    std::vector<uint32_t> raster(size_t(w) * h);
    if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
      out.width = w, out.height = h;
      out.pixels.resize(raster.size());
      for (size_t k = 0; k < raster.size(); ++k) {
        const uint32_t p = raster[k];  // ABGR, red lowest; alpha premultiplied when associated
        const uint32_t a = TIFFGetA(p);
        auto straight = [a](uint32_t c) { return a && a < 255 ? std::min<uint32_t>(255, c * 255 / a) : c; };
        out.pixels[k] = (a << 24) | (straight(TIFFGetR(p)) << 16) | (straight(TIFFGetG(p)) << 8) | straight(TIFFGetB(p));
      }
      float rx = 0, ry = 0;
      uint16_t unit = RESUNIT_INCH;
      TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
      if (unit != RESUNIT_NONE && TIFFGetField(tif, TIFFTAG_XRESOLUTION, &rx) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &ry)) {
        const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        if (rx > 0 && ry > 0) out.dpiX = REAL(rx * perInch), out.dpiY = REAL(ry * perInch);
      }
      ok = true;
    }
  }
  TIFFClose(tif);
  return ok;
}

bool ExifResolution(std::span<const uint8_t> app1, REAL& dpiX, REAL& dpiY) {
  if (app1.size() < 14 || std::memcmp(app1.data(), "Exif\0\0", 6) != 0) return false;
  const std::span<const uint8_t> t = app1.subspan(6);
  const bool little = t[0] == 'I' && t[1] == 'I';
  if (!little && !(t[0] == 'M' && t[1] == 'M')) return false;
  const auto u16 = [&](size_t at) -> uint32_t {
    if (at + 2 > t.size()) return 0;
    return little ? t[at] | (t[at + 1] << 8) : (t[at] << 8) | t[at + 1];
  };
  const auto u32 = [&](size_t at) -> uint32_t {
    if (at + 4 > t.size()) return 0;
    return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
  };
  const size_t ifd = u32(4);
  if (ifd + 2 > t.size()) return false;
  const uint32_t entries = u16(ifd);
  double x = 0, y = 0;
  uint32_t unit = 2;
  for (uint32_t k = 0; k < entries; ++k) {
    const size_t e = ifd + 2 + 12 * size_t(k);
    if (e + 12 > t.size()) break;
    const uint32_t tag = u16(e), type = u16(e + 2);
    if (tag == 0x0128 && type == 3) unit = u16(e + 8);
    if ((tag == 0x011A || tag == 0x011B) && type == 5) {
      const size_t at = u32(e + 8);
      const uint32_t num = u32(at), den = u32(at + 4);
      if (den) (tag == 0x011A ? x : y) = double(num) / den;
    }
  }
  if (!(x > 0 && y > 0) || unit == 1) return false;
  const double perInch = unit == 3 ? 2.54 : 1.0;
  dpiX = REAL(x * perInch), dpiY = REAL(y * perInch);
  return true;
}

}  // namespace Gdiplus
