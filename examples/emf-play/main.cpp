// emf-play [--size WxH] [--recolor RRGGBB] [--records] IN OUT.png
//
// Draws the metafile IN (EMF, EMF+ dual or only, WMF) onto white and
// writes OUT.png. The picture is enumerated record by record through
// Graphics::EnumerateMetafile, each record played by Metafile::PlayRecord,
// with the replacement colour's attributes when --recolor is given: what
// the 2D control does for a metafile layer on screen. --size sets the
// picture's size in pixels (default: the metafile's bounds). --records
// prints "played N fallback F skipped M" (F: a dual file's plain EMF
// records that its EMF+ drawing replaces; M: unknown or damaged records),
// then one "skipped TYPE COUNT" line per skipped type (hexadecimal). A
// failure is one line on stderr and exit status 1.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/wstr.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/metafile.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "emf-play: %s\n", message.c_str());
  return 1;
}

BOOL PlayOne(Gdiplus::EmfPlusRecordType type, UINT flags, UINT size, const BYTE* data, void* metafile) {
  static_cast<const Gdiplus::Metafile*>(metafile)->PlayRecord(type, flags, size, data);
  return TRUE;
}

bool ParseSize(std::string_view text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  char* end = nullptr;
  const std::string a(text.substr(0, x)), b(text.substr(x + 1));
  w = int(std::strtol(a.c_str(), &end, 10));
  if (*end || a.empty()) return false;
  h = int(std::strtol(b.c_str(), &end, 10));
  if (*end || b.empty()) return false;
  return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0;
  std::optional<uint32_t> recolour;
  bool records = false;
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], width, height)) return Fail("--size wants WxH in pixels, 1 to 16384 each");
    } else if (a == "--recolor" && i + 1 < argc) {
      const std::string c = argv[++i];
      char* end = nullptr;
      const unsigned long v = std::strtoul(c.c_str(), &end, 16);
      if (c.size() != 6 || *end) return Fail("--recolor wants RRGGBB in hexadecimal");
      recolour = 0xFF000000u | uint32_t(v);
    } else if (a == "--records") {
      records = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return Fail("unknown option " + std::string(a));
    } else if (in.empty()) {
      in = a;
    } else if (out.empty()) {
      out = a;
    } else {
      return Fail("usage: emf-play [--size WxH] [--recolor RRGGBB] [--records] IN OUT.png");
    }
  }
  if (in.empty() || out.empty()) return Fail("usage: emf-play [--size WxH] [--recolor RRGGBB] [--records] IN OUT.png");
  Gdiplus::Metafile metafile(ks::ToUtf16(in).c_str());
  if (metafile.GetLastStatus() != Gdiplus::Ok)
    return Fail(in + ": " + (metafile.GetLastStatus() == Gdiplus::Win32Error ? "cannot be opened" : "not a readable metafile"));
  if (!width) width = int(metafile.GetWidth()), height = int(metafile.GetHeight());
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return Fail(in + ": the picture's bounds give no usable size; give --size");
  cairo_surface_t* surface = ks::gdi::CreateWindowSurface(width, height);
  if (!surface) return Fail("no memory for a picture of " + std::to_string(width) + " x " + std::to_string(height));
  HDC dc = ks::gdi::CreateSurfaceDC(surface);
  Gdiplus::ImageAttributes attributes;
  if (recolour) {
    const Gdiplus::ColorMatrix m = Gdiplus::ReplacementColorMatrix(*recolour);
    attributes.SetColorMatrix(&m);
  }
  Gdiplus::Status s;
  {
    Gdiplus::Graphics g(dc);
    s = g.EnumerateMetafile(&metafile, Gdiplus::RectF{0, 0, float(width), float(height)}, PlayOne, &metafile,
                            recolour ? &attributes : nullptr);
  }
  DeleteDC(dc);
  const cairo_status_t written = s == Gdiplus::Ok ? cairo_surface_write_to_png(surface, out.c_str()) : CAIRO_STATUS_SUCCESS;
  ks::gdi::ReleaseSurface(surface);
  if (s != Gdiplus::Ok) return Fail(in + ": the picture could not be drawn (status " + std::to_string(int(s)) + ")");
  if (written != CAIRO_STATUS_SUCCESS) return Fail(out + ": " + cairo_status_to_string(written));
  if (records) {
    const ks::MetafileCounts c = metafile.GetPlayCounts();
    std::printf("played %zu fallback %zu skipped %zu\n", c.played, c.fallback, c.skipped);
    for (const auto& [type, n] : c.skippedTypes) std::printf("skipped 0x%X %zu\n", type, n);
  }
  return 0;
}
