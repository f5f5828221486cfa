// Raster files in the forms other programs write them: BMP of every header,
// depth and compression Windows reads, CMYK JPEG with and without Adobe's
// inversion, and the EMF+ bitmaps of other recorders (PNG files and 24-bit
// pixels); damaged ones are refused.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/gdi/emf_player.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "testing/metafile_fixtures.h"

namespace {

using ks::testing::Bytes;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// The ARGB pixels of a decoded image, rows top-down; empty when refused.
std::vector<uint32_t> Decoded(const std::vector<uint8_t>& file) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromMemory(file.data(), file.size()));
  if (!image) return {};
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromImage(image.get()));
  std::vector<uint32_t> out;
  for (UINT y = 0; y < bitmap->GetHeight(); ++y)
    for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(INT(x), INT(y), &c);
      out.push_back(c.GetValue());
    }
  return out;
}

// A BMP file: its info header (`header` bytes long, the fields after the
// first 40 from `extra`), what follows it (masks, palette) and the pixel
// data.
std::vector<uint8_t> Bmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression, const Bytes& extra,
                         const Bytes& after, const Bytes& data, uint32_t header = 40) {
  Bytes info;
  info.Put(header).Put(width).Put(height).Put(uint16_t{1}).Put(bits).Put(compression);
  const uint32_t colours = bits <= 8 ? uint32_t(after.data.size() / 4) : 0;  // `after` is the palette
  info.Put(uint32_t(data.data.size())).Put(int32_t{3780}).Put(int32_t{3780}).Put(colours).Put(uint32_t{0});
  info.Append(extra.data);
  info.data.resize(header, 0);
  const uint32_t offset = uint32_t(14 + info.data.size() + after.data.size());
  Bytes file;
  file.Raw("BM", 2);
  file.Put(uint32_t(offset + data.data.size())).Put(uint32_t{0}).Put(offset);
  return file.Append(info.data).Append(after.data).Append(data.data).data;
}

Bytes Of(const char* bytes, size_t size) {
  Bytes b;
  b.Raw(bytes, size);
  return b;
}

// A palette of red, green, blue and white (as blue, green, red, 0).
Bytes Palette4() { return Bytes().I32({0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF}); }

TEST(RasterVariants, BmpFormsOtherProgramsWriteDecode) {
  // Every picture: 2 x 2, red and green on top, blue and white below
  // (bottom-up rows: blue and white first).
  const std::vector<uint32_t> expected = {kRed, kGreen, kBlue, kWhite};
  const auto rows16 = [](uint16_t r, uint16_t g, uint16_t b, uint16_t w) {
    return Bytes().Put(b).Put(w).Put(r).Put(g);
  };
  const Bytes masks565 = Bytes().Put(0xF800u).Put(0x07E0u).Put(0x001Fu);
  // 32 bits with the channels in the other order: red in the low byte.
  const auto rows32 = [](uint32_t r, uint32_t g, uint32_t b, uint32_t w) { return Bytes().Put(b).Put(w).Put(r).Put(g); };
  const Bytes swapped = Bytes().Put(0x000000FFu).Put(0x0000FF00u).Put(0x00FF0000u);
  Bytes os2;  // OS/2 1.x: a 12-byte header, 16-bit sizes, 16 three-byte palette entries
  os2.Raw("BM", 2);
  os2.Put(uint32_t{14 + 12 + 48 + 8}).Put(uint32_t{0}).Put(uint32_t{14 + 12 + 48});
  os2.Put(uint32_t{12}).Put(uint16_t{2}).Put(uint16_t{2}).Put(uint16_t{1}).Put(uint16_t{4});
  os2.Raw("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\xFF\xFF\xFF", 12);
  os2.data.resize(14 + 12 + 48, 0);
  os2.Raw("\x23\x00\x00\x00\x01\x00\x00\x00", 8);  // blue, white; red, green
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"16 bits, 5-5-5", Bmp(2, 2, 16, 0, {}, {}, rows16(0x7C00, 0x03E0, 0x001F, 0x7FFF)), expected},
      {"16 bits, 5-6-5 bit fields after the header", Bmp(2, 2, 16, 3, {}, masks565, rows16(0xF800, 0x07E0, 0x001F, 0xFFFF)),
       expected},
      {"16 bits, 5-6-5 bit fields in a V4 header", Bmp(2, 2, 16, 3, masks565, {}, rows16(0xF800, 0x07E0, 0x001F, 0xFFFF), 108),
       expected},
      {"32 bits, masks in another order", Bmp(2, 2, 32, 3, {}, swapped, rows32(0xFF, 0xFF00, 0xFF0000, 0xFFFFFF)),
       expected},
      {"32 bits, V5 alpha mask",
       Bmp(2, 2, 32, 3, Bytes().Put(0x00FF0000u).Put(0x0000FF00u).Put(0x000000FFu).Put(0xFF000000u), {},
           rows32(0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF), 124),
       {0x80FF0000, kGreen, kBlue, 0x00FFFFFF}},
      {"8 bits, RLE8 with a run, a line end, an absolute run and the end",
       Bmp(2, 2, 8, 1, {}, Palette4(), Of("\x01\x02\x01\x03\x00\x00\x00\x03\x00\x01\x02\x00\x00\x01", 14), 40),
       expected},
      // The delta passes over the top row's first pixel, which stays clear.
      {"4 bits, RLE4 with a run, a delta and an absolute run",
       Bmp(2, 2, 4, 2, {}, Palette4(),
           Of("\x02\x23\x00\x00\x00\x02\x01\x00\x00\x03\x10\x00\x00\x01", 14), 40),
       {0, kGreen, kBlue, kWhite}},
      {"OS/2 1.x header, 4 bits", os2.data, expected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Decoded(c.file), c.pixels);
  }
}

TEST(RasterVariants, DamagedBmpsAreRefused) {
  const Bytes runOffTheEnd = Of("\x00\x05\x01\x02", 4);  // an absolute run of 5 with 2 bytes
  const std::vector<uint8_t> cases[] = {
      Bmp(2, 2, 8, 1, {}, Palette4(), runOffTheEnd),
      Bmp(2, 2, 32, 3, {}, {}, {}, 40),  // bit fields without their masks or pixels
      Bmp(2, -2, 8, 1, {}, Palette4(), Of("\x00\x01", 2)),  // a top-down run-length picture
      Bmp(2, 2, 16, 4, {}, {}, Bytes().I32({0, 0})),                  // a JPEG inside a BMP
      Bmp(2, 2, 24, 0, {}, {}, Bytes().I32({0})),                     // rows cut short
  };
  for (const auto& file : cases) EXPECT_TRUE(Decoded(file).empty());
}

// A 16 x 16 JPEG of one CMYK colour (as stored: `inverted` files hold
// Adobe's inverted values and say so with Adobe's marker).
std::vector<uint8_t> CmykJpeg(const uint8_t (&stored)[4], bool adobe) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = 16, info.image_height = 16, info.input_components = 4, info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, JCS_CMYK);
  info.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(16 * 4);
  for (size_t i = 0; i < row.size(); ++i) row[i] = stored[i % 4];
  while (info.next_scanline < 16) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

bool NearColour(uint32_t argb, uint32_t want) {
  for (int s : {0, 8, 16, 24})
    if (std::abs(int((argb >> s) & 0xFF) - int((want >> s) & 0xFF)) > 8) return false;
  return true;
}

TEST(RasterVariants, CmykJpegsDecodeWithAndWithoutAdobesInversion) {
  // Red: no cyan, full magenta and yellow, no black.
  const uint8_t plain[4] = {0, 255, 255, 0}, inverted[4] = {255, 0, 0, 255};
  for (const auto& [stored, adobe] : {std::pair{&plain, false}, std::pair{&inverted, true}}) {
    SCOPED_TRACE(adobe ? "Adobe" : "plain");
    const std::vector<uint32_t> pixels = Decoded(CmykJpeg(*stored, adobe));
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_TRUE(NearColour(pixels[0], kRed)) << std::hex << pixels[0];
    EXPECT_TRUE(NearColour(pixels[255], kRed)) << std::hex << pixels[255];
  }
}

// An EMF+ file drawing one bitmap object (`bitmap`: its data after version
// and type) over the whole 20 x 20 picture, played onto white.
std::vector<uint32_t> PlayedBitmap(const Bytes& bitmap) {
  using namespace ks::emfplus;
  ks::testing::EmfBuilder b(20, 20);
  b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
  b.Plus(kObject, uint16_t(kObjectImage << 8), Bytes().Put(kVersion).Put(uint32_t{kImageBitmap}).Append(bitmap.data));
  b.Plus(0x401A, 0, Bytes().Put(uint32_t{0}).Put(uint32_t{2}).F({0, 0, 2, 2}).F({0, 0, 20, 20}));  // DrawImage
  b.Plus(kEndOfFile, 0, Bytes());
  const std::vector<uint8_t> file = b.Finish();
  ks::MetafileDoc doc;
  std::string error;
  EXPECT_TRUE(ks::ReadMetafile(file, doc, error)) << error;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ks::PlayMetafile(cr, doc, {0, 0, 20, 20});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::vector<uint32_t> out;
  for (int y : {2, 17})
    for (int x : {2, 17})
      out.push_back(0xFF000000u | reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                                    y * cairo_image_surface_get_stride(s))[x]);
  cairo_surface_destroy(s);
  return out;
}

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<uint8_t>*>(closure)->insert(static_cast<std::vector<uint8_t>*>(closure)->end(), data,
                                                      data + length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(RasterVariants, EmfPlusBitmapsOfOtherRecordersArePlayed) {
  const std::vector<uint32_t> expected = {kRed, kGreen, kBlue, kWhite};
  // 24 bits: blue, green, red triples, rows padded to 4 bytes.
  Bytes rgb = Bytes().I32({2, 2, 8, 0x00021808, 0});
  rgb.Raw("\x00\x00\xFF\x00\xFF\x00\x00\x00\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 16);
  // A PNG file, as GDI+ compresses a bitmap it records.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
  auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  p[0] = kRed, p[1] = kGreen, p[stride] = kBlue, p[stride + 1] = kWhite;
  cairo_surface_mark_dirty(s);
  std::vector<uint8_t> png;
  cairo_surface_write_to_png_stream(s, Collect, &png);
  cairo_surface_destroy(s);
  Bytes compressed = Bytes().I32({2, 2, 0, 0x0026200A, 1});
  compressed.Append(png);
  for (const Bytes* bitmap : {&rgb, &compressed}) {
    SCOPED_TRACE(bitmap == &rgb ? "24 bits" : "PNG");
    EXPECT_EQ(PlayedBitmap(*bitmap), expected);
  }
}

}  // namespace
