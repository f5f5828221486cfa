// Small pictures in every format the OLE picture loader reads, for its
// tests and its fuzz target's seeds: a 4 x 2 raster whose top row is red and
// bottom row blue (BMP, PNG and JPEG by the GDI+ encoders at 96 dpi), a red
// GIF pixel, icons with a PNG and with a 32-bit DIB image, and the test
// drawing as placeable WMF (200 x 150 at 96 units per inch) and EMF.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/wholefile.h"
#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/metafile_fixtures.h"

namespace ole_picture_samples {

struct Sample {
  std::string name;
  std::string bytes;
};

inline std::string Encoded(const CLSID& encoder) {
  Gdiplus::Bitmap bitmap(4, 2);
  for (int x = 0; x < 4; ++x) {
    bitmap.SetPixel(x, 0, Gdiplus::Color(255, 0, 0));
    bitmap.SetPixel(x, 1, Gdiplus::Color(0, 0, 255));
  }
  bitmap.SetResolution(96, 96);
  char folder[] = "/tmp/ole-sample-XXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::string path = std::string(folder) + "/sample";
  std::string bytes;
  if (bitmap.Save(ks::ToUtf16(path).c_str(), &encoder) == Gdiplus::Ok) ks::ReadWholeFile(path, bytes);
  unlink(path.c_str());
  rmdir(folder);
  return bytes;
}

inline void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
}

// An icon file of one image (its directory entry says width x height).
inline std::string IconOf(const std::string& image, int width, int height, int depth) {
  std::string ico;
  PutLe(ico, 0, 2);
  PutLe(ico, 1, 2);
  PutLe(ico, 1, 2);
  ico += static_cast<char>(width);
  ico += static_cast<char>(height);
  PutLe(ico, 0, 2);
  PutLe(ico, 1, 2);
  PutLe(ico, depth, 2);
  PutLe(ico, static_cast<uint32_t>(image.size()), 4);
  PutLe(ico, 22, 4);
  return ico + image;
}

// A 2 x 2 icon image as a 32-bit DIB: its height counts the mask, rows from
// the bottom (blue), then the top (red), then the AND mask.
inline std::string DibIconImage() {
  std::string dib;
  for (uint32_t v : {40u, 2u, 4u}) PutLe(dib, v, 4);
  PutLe(dib, 1, 2);
  PutLe(dib, 32, 2);
  for (int i = 0; i < 6; ++i) PutLe(dib, 0, 4);
  for (int i = 0; i < 2; ++i) PutLe(dib, 0xFF0000FFu, 4);  // bottom row blue
  for (int i = 0; i < 2; ++i) PutLe(dib, 0xFFFF0000u, 4);  // top row red
  PutLe(dib, 0, 4);
  PutLe(dib, 0, 4);
  return dib;
}

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

inline std::vector<Sample> AllSamples() {
  const std::string png = Encoded(Gdiplus::kPngEncoderClsid);
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
      "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
      43);
  return {
      {"red-blue.bmp", Encoded(Gdiplus::kBmpEncoderClsid)},
      {"red-blue.png", png},
      {"red-blue.jpg", Encoded(Gdiplus::kJpegEncoderClsid)},
      {"red.gif", gif},
      {"png.ico", IconOf(png, 4, 2, 32)},
      {"dib.ico", IconOf(DibIconImage(), 2, 2, 32)},
      {"drawing.wmf", Bytes(ks::testing::GdiDrawingWmf())},
      {"drawing.emf", Bytes(ks::testing::GdiDrawingEmf())},
  };
}

}  // namespace ole_picture_samples
