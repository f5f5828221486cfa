// Image files read with their resolution (PNG pHYs, JPEG JFIF density or
// EXIF, BMP pixels per metre, TIFF tags, none recorded as 0), GIF's first
// frame with its transparent colour, damaged files refused, and font
// families' metrics and string measurement.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/base/wstr.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/text.h"
#include "testing/scratch_folder.h"

namespace {

// The writers return void because a gtest ASSERT needs that. A failed ASSERT leaves the writer but
// not the test that called it.
void WritePng(const std::string& path, int w, int h, int ppm) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A ppm of 0 leaves the pHYs chunk out, which gives a file with no recorded resolution rather
  // than one recording zero.
  if (ppm) png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(w) * 3, 0);
  row[0] = 255;  // the first pixel red
  // The same buffer goes out for each row, so the red pixel starts each of them.
  for (int y = 0; y < h; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void WriteJpeg(const std::string& path, int w, int h, int unit, int density) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also reset the
  // density fields, so the unit and the densities have to come after this call.
  jpeg_set_defaults(&c);
  // In JFIF, unit 1 is dots per inch, 2 is dots per centimetre, and 0 means that the densities
  // give an aspect ratio only.
  c.density_unit = UINT8(unit);
  c.X_density = c.Y_density = UINT16(density);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3, 128);
  // libjpeg advances next_scanline itself with each row written, so the loop needs no counter.
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// Without a JFIF header; an EXIF block records `dpi` dots per inch.
void WriteExifJpeg(const std::string& path, int w, int h, uint32_t dpi) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w), c.image_height = JDIMENSION(h);
  c.input_components = 3, c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // Has to follow jpeg_set_defaults, which turns the JFIF header back on. With it off, EXIF is the
  // only place the resolution can come from.
  c.write_JFIF_header = FALSE;
  jpeg_start_compress(&c, TRUE);
  // The Exif prefix of six bytes, then a TIFF block: II for little-endian, the mark 42, the
  // directory at offset 8, and its entry count of 3.
  std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
  auto u16 = [&](uint32_t v) { exif.push_back(uint8_t(v)), exif.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // Each entry is a tag, a type, a count and a value, 12 bytes together. Type 5 is a fraction of 8
  // bytes, too big for the value field, so an offset stands there. Offsets count from the II: 8 of
  // header, 2 of count, 36 of entries and 4 of link make 50, and the second fraction follows at
  // 58.
  u16(0x011A), u16(5), u32(1), u32(50);  // XResolution at 50 of the TIFF block
  u16(0x011B), u16(5), u32(1), u32(58);
  // Type 3 is a 16-bit value kept in the entry itself. Written as a little-endian 32-bit number,
  // the 2 lands in the first two bytes, where a reader looks.
  u16(0x0128), u16(3), u32(1), u32(2);   // inches
  // A zero link ends the chain of directories.
  u32(0);
  // The two fractions, each dpi over 1, in the places the offsets 50 and 58 name.
  u32(dpi), u32(1), u32(dpi), u32(1);
  // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
  jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
  std::vector<uint8_t> row(size_t(w) * 3, 128);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// The first pixel red, the rest the transparent colour.
void WriteGif(const std::string& path, int w, int h) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // giflib wants a power of two for the size of a colour map; four colours take 2 bits a pixel.
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifPutScreenDesc(gif, w, h, 2, 0, map);
  // The first byte switches transparency on, the next two are a delay of 0, and the last is the
  // transparent index. The block applies to the image after it, so it is written before the image
  // descriptor.
  const GifByteType control[4] = {1, 0, 0, 3};  // transparent colour 3
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
  std::vector<GifPixelType> row(size_t(w), 3);
  for (int y = 0; y < h; ++y) {
    // Index 0, red, is used once, at the top left; the first pixel of each later row goes back to
    // 3.
    row[0] = y == 0 ? 0 : 3;
    EGifPutLine(gif, row.data(), w);
  }
  EGifCloseFile(gif, &error);
  // giflib works with its own copy of the map, so this one is still ours to free.
  GifFreeMapObject(map);
}

void WriteTiff(const std::string& path, int w, int h, float dpi) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
  // The tags count pixels per centimetre, so 150 dpi is stored as about 59.06 and the reader has
  // to convert it back.
  TIFFSetField(t, TIFFTAG_XRESOLUTION, dpi / 2.54f);
  TIFFSetField(t, TIFFTAG_YRESOLUTION, dpi / 2.54f);
  std::vector<uint8_t> row(size_t(w) * 3, 0);
  for (int y = 0; y < h; ++y) {
    row[0] = y == 0 ? 255 : 0;
    TIFFWriteScanline(t, row.data(), uint32_t(y), 0);
  }
  TIFFClose(t);
}

void WriteBmp(const std::string& path, int w, int h, int ppm) {
  // BMP rows are padded to a multiple of 4 bytes: at width 5, 15 bytes of pixels become 16.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + size_t(stride) * h, 0);
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  u32(2, uint32_t(b.size()));
  // The pixels start at byte 54, right after the 14-byte file header and the 40-byte info header,
  // whose own size goes in at 14.
  u32(10, 54);
  u32(14, 40);
  u32(18, uint32_t(w));
  u32(22, uint32_t(h));
  // One plane, 24 bits a pixel. Both values fit in the low byte of their fields, and the rest is
  // already zero.
  b[26] = 1, b[28] = 24;
  u32(38, uint32_t(ppm));
  u32(42, uint32_t(ppm));
  b[54] = 255;  // bottom row first: the last row's first pixel blue
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Takes ownership of what FromFile returns. A refused file gives an empty pointer, so the tests
// can check the result as a condition.
std::unique_ptr<Gdiplus::Image> Load(const std::string& path) {
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(ks::ToUtf16(path).c_str()));
}

TEST(GdiplusImage, FilesGiveTheirSizeResolutionAndPixels) {
  ks::testing::ScratchFolder scratch;
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*write)(const std::string&);
    UINT w, h;
    double dpi;
  } cases[] = {
      {"a.png", [](const std::string& p) { WritePng(p, 960, 480, 3780); }, 960, 480, 3780 * 0.0254},
      {"b.png", [](const std::string& p) { WritePng(p, 3, 2, 0); }, 3, 2, 0},
      {"c.jpg", [](const std::string& p) { WriteJpeg(p, 16, 8, 1, 300); }, 16, 8, 300},
      {"d.jpg", [](const std::string& p) { WriteJpeg(p, 16, 8, 2, 100); }, 16, 8, 254},
      {"e.jpg", [](const std::string& p) { WriteJpeg(p, 16, 8, 0, 1); }, 16, 8, 0},  // an aspect ratio only
      {"f.bmp", [](const std::string& p) { WriteBmp(p, 5, 3, 3780); }, 5, 3, 3780 * 0.0254},
      {"g.bmp", [](const std::string& p) { WriteBmp(p, 5, 3, 0); }, 5, 3, 0},
      {"h.jpg", [](const std::string& p) { WriteExifJpeg(p, 16, 8, 200); }, 16, 8, 200},
      {"i.gif", [](const std::string& p) { WriteGif(p, 6, 4); }, 6, 4, 0},
      {"j.tif", [](const std::string& p) { WriteTiff(p, 7, 5, 150); }, 7, 5, 150},
  };
  // The expected dpi is what the reader must work out from each file's own unit: 3780 pixels per
  // metre are 96.012 dpi, and 100 per centimetre are 254.
  for (const Case& c : cases) {
    const std::string path = scratch.File(c.name);
    c.write(path);
    auto image = Load(path);
    // Also stops the test when a writer gave up early, since its failed ASSERT only returned to
    // this loop.
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->GetWidth(), c.w) << c.name;
    EXPECT_EQ(image->GetHeight(), c.h) << c.name;
    EXPECT_NEAR(image->GetHorizontalResolution(), c.dpi, 1e-2) << c.name;
    EXPECT_NEAR(image->GetVerticalResolution(), c.dpi, 1e-2) << c.name;
    EXPECT_EQ(image->Pixels().size(), size_t(c.w) * c.h) << c.name;
  }
  EXPECT_EQ(Load(scratch.File("a.png"))->Pixels()[0], 0xFFFF0000u);
  // The blue pixel is first in the file but belongs to the last of the three rows, so it starts at
  // index 10.
  EXPECT_EQ(Load(scratch.File("f.bmp"))->Pixels()[2 * 5], 0xFF0000FFu);  // rows top-down
  const auto gif = Load(scratch.File("i.gif"));
  EXPECT_EQ(gif->Format(), Gdiplus::ImageFormat::Gif);
  EXPECT_EQ(gif->Pixels()[0], 0xFFFF0000u);
  // Pixel 1 holds index 3, white in the colour map, and must come out with alpha 0.
  EXPECT_EQ(gif->Pixels()[1] >> 24, 0u) << "the transparent colour is clear";
  const auto tif = Load(scratch.File("j.tif"));
  EXPECT_EQ(tif->Pixels()[0], 0xFFFF0000u);
  // Index 7 is the start of the second row, written black; red here would mean the first row had
  // been repeated.
  EXPECT_EQ(tif->Pixels()[7], 0xFF000000u);
}

TEST(GdiplusImage, DamagedOrUnknownFilesGiveNull) {
  ks::testing::ScratchFolder scratch;
  WritePng(scratch.File("whole.png"), 40, 40, 0);
  WriteBmp(scratch.File("whole.bmp"), 40, 40, 0);
  WriteJpeg(scratch.File("whole.jpg"), 40, 40, 1, 72);
  WriteGif(scratch.File("whole.gif"), 40, 40);
  WriteTiff(scratch.File("whole.tif"), 40, 40, 96);
  for (const char* name : {"whole.png", "whole.bmp", "whole.jpg", "whole.gif", "whole.tif"}) {
    std::ifstream in(scratch.File(name), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stream is a temporary, closed at the end of this statement, so the shortened file is
    // complete on disk before Load opens it.
    std::ofstream(scratch.File("cut"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(Load(scratch.File("cut"))) << name;
  }
  std::ofstream(scratch.File("text.png")) << "not an image at all";
  // The .png in the name is not enough: the content decides.
  EXPECT_FALSE(Load(scratch.File("text.png")));
  EXPECT_FALSE(Load(scratch.File("missing.png")));
  EXPECT_EQ(Gdiplus::Image::FromFile(nullptr), nullptr);
  // A BMP header claiming a huge size.
  std::string bmp(54, '\0');
  bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40, bmp[26] = 1, bmp[28] = 24;
  // Width and height both become 0x7F7F7F, over 8 million each, with no pixel data behind them.
  // The reader has to refuse before it trusts the product of the two.
  bmp[18] = bmp[19] = bmp[20] = '\x7f', bmp[22] = bmp[23] = bmp[24] = '\x7f';
  std::ofstream(scratch.File("huge.bmp"), std::ios::binary) << bmp;
  EXPECT_FALSE(Load(scratch.File("huge.bmp")));
  // A JPEG header claiming 16384 x 16384 pixels over a few bytes of scan
  // data, as a cut file or one with a marker inside its scan: libjpeg would
  // make up every missing row.
  std::ifstream in(scratch.File("whole.jpg"), std::ios::binary);
  std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // FF C0 opens the baseline frame header, which holds the picture's size, and FF DA the scan
  // header, which comes right before the compressed data.
  const size_t frame = jpeg.find("\xff\xc0"), scan = jpeg.find("\xff\xda");
  ASSERT_NE(frame, std::string::npos);
  ASSERT_NE(scan, std::string::npos);
  // After the marker come two bytes of length and one of precision, so the height is at 5 and the
  // width at 7, high byte first: 40 00 is 16384.
  jpeg[frame + 5] = jpeg[frame + 7] = '\x40', jpeg[frame + 6] = jpeg[frame + 8] = '\0';
  // The length counts its own two bytes but not the marker, hence the 2 added. The casts keep a
  // byte above 7F from turning negative where char is signed.
  const size_t data = scan + 2 + ((uint8_t(jpeg[scan + 2]) << 8) | uint8_t(jpeg[scan + 3]));
  std::ofstream(scratch.File("claims.jpg"), std::ios::binary) << jpeg.substr(0, data + 10);
  EXPECT_FALSE(Load(scratch.File("claims.jpg")));
  // With FF D9, the end-of-image marker, the file closes properly, so refusing it cannot rest on a
  // missing end.
  std::ofstream(scratch.File("marker.jpg"), std::ios::binary) << jpeg.substr(0, data + 10) + "\xff\xd9";
  EXPECT_FALSE(Load(scratch.File("marker.jpg")));
}

TEST(GdiplusText, FamiliesMeasureStrings) {
  Gdiplus::FontFamily missing(u"");
  EXPECT_NE(missing.GetLastStatus(), Gdiplus::Ok);
  Gdiplus::FontFamily arial(u"Arial");
  ASSERT_EQ(arial.GetLastStatus(), Gdiplus::Ok);
  // These four metrics are in the font's design units, so they mean something only against each
  // other, as in the ratio of spacing to em used below.
  const double em = arial.GetEmHeight(Gdiplus::FontStyleRegular);
  const double ascent = arial.GetCellAscent(0), descent = arial.GetCellDescent(0), spacing = arial.GetLineSpacing(0);
  EXPECT_GT(em, 0);
  EXPECT_GT(ascent + descent, em);     // a cell is taller than the em
  EXPECT_GE(spacing, ascent + descent);
  Gdiplus::Font font(&arial, 10, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::RectF one{}, two{}, lines{};
  // A layout rectangle of zero size sets no limit on the text; its corner (3, 4) comes back as the
  // corner of the measured box.
  ASSERT_EQ(Gdiplus::MeasureString(u"Hello", -1, &font, Gdiplus::RectF{3, 4, 0, 0}, nullptr, &one), Gdiplus::Ok);
  Gdiplus::MeasureString(u"HelloHello", -1, &font, Gdiplus::RectF{}, nullptr, &two);
  Gdiplus::MeasureString(u"Hello\r\nHi", -1, &font, Gdiplus::RectF{}, nullptr, &lines);
  EXPECT_EQ(one.X, 3);
  EXPECT_EQ(one.Y, 4);
  // A fixed margin added to each string would break this: twice the short width would hold two
  // margins, the long width one.
  EXPECT_NEAR(two.Width, 2 * one.Width, 0.05);
  // The height is the line spacing scaled to the 10-pixel font, not the extent of the ink.
  EXPECT_NEAR(one.Height, 10 * spacing / em, 1e-4);
  // The \r\n pair is a single break, so there are two lines, and the width is that of the wider
  // one, Hello.
  EXPECT_NEAR(lines.Height, 2 * one.Height, 1e-4);
  EXPECT_NEAR(lines.Width, one.Width, 1e-4);
  // Millimetres at 96 dpi are 96 / 25.4 pixels each.
  Gdiplus::Font mm(&arial, 10, Gdiplus::FontStyleRegular, Gdiplus::UnitMillimeter);
  Gdiplus::RectF inMm{};
  // The final argument is the dpi that turns the font's millimetres into pixels: 10 mm at 96 dpi
  // is about 37.8 pixels.
  Gdiplus::MeasureString(u"Hello", -1, &mm, Gdiplus::RectF{}, nullptr, &inMm, 96);
  EXPECT_NEAR(inMm.Height, one.Height * 96 / 25.4, 1e-3);
  Gdiplus::Font bad(&arial, 0);
  EXPECT_EQ(bad.GetLastStatus(), Gdiplus::InvalidParameter);
  // A font with a failed status makes the measurement fail too, rather than give a box of zero
  // height with Ok.
  EXPECT_NE(Gdiplus::MeasureString(u"x", -1, &bad, Gdiplus::RectF{}, nullptr, &one), Gdiplus::Ok);
}

}  // namespace
