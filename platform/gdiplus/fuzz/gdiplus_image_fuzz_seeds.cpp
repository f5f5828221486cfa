// Writes the seed corpus of the image readers' fuzz target into the folder
// given, small files of every form the readers take: PNG (RGB with a
// resolution, grey, palette, 16-bit with alpha, interlaced) and JPEG
// (colour with a JFIF density, grey, progressive) written through libpng
// and libjpeg, BMP files of 1, 4, 8, 24 and 32 bits a pixel, bottom-up
// and top-down, built byte by byte, a GIF with a transparent colour
// (giflib) and an RGB TIFF with its resolution (libtiff).
//
//   gdiplus_image_fuzz_seeds <folder>
#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

// Returns false if the file can't be opened, libpng reports an error or the close fails. A ppm of
// 0 leaves the resolution out of the file.
bool WritePng(const std::string& path, int w, int h, int colourType, int depth, int interlace, int ppm) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where setjmp then returns non-zero; the write
  // structs and the file are released on that path.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Four entries are all that a depth of 2 can index, so every 2-bit value in the rows names a
  // real colour. The single tRNS entry makes index 0 half transparent; entries without one are
  // opaque.
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 4);
    png_byte alpha[1] = {128};
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  // In pixels per metre: 3780 * 0.0254 is about 96 dpi.
  if (ppm) png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const int channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  // Each row is rounded up to whole bytes: 9 grey pixels of 4 bits are 36 bits, so 5 bytes, and 3
  // rows take 15.
  std::vector<png_byte> rows(size_t(h) * ((size_t(w) * channels * depth + 7) / 8));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<png_byte>(i * 37);
  std::vector<png_bytep> pointers(h);
  for (int y = 0; y < h; ++y) pointers[y] = rows.data() + size_t(y) * (rows.size() / h);
  // Takes the whole image at once because interlacing goes over the rows several times; libpng
  // makes the Adam7 passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// The unit is JFIF's: 1 is dots per inch, 2 dots per centimetre, and 0 gives only the pixel's
// aspect ratio.
bool WriteJpeg(const std::string& path, int w, int h, bool grey, bool progressive, int unit, int density) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = grey ? 1 : 3;
  c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Needs the input colour space set first, and resets quality, scan script and density, so those
  // are set after it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 50, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  c.density_unit = UINT8(unit);
  c.X_density = c.Y_density = UINT16(density);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * c.input_components);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (c.next_scanline < c.image_height) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = JSAMPLE((i * 7 + c.next_scanline * 13) & 0xFF);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

bool WriteBmp(const std::string& path, int w, int h, int bits, bool topDown) {
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as 16.
  const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  // 14 bytes of file header and 40 of info header, then 4 bytes a palette entry: at 8 bits the
  // pixels start at 54 + 1024 = 1078.
  const size_t offset = 54 + size_t(colours) * 4;
  std::vector<uint8_t> b(offset + stride * h, 0);
  // Stores little-endian whatever the host's byte order. Header fields not written stay zero,
  // which for the compression field means uncompressed.
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  u32(2, uint32_t(b.size()));
  u32(10, uint32_t(offset));
  u32(14, 40);
  u32(18, uint32_t(w));
  // A negative height marks rows stored top first: 4 rows become 0xFFFFFFFC.
  u32(22, topDown ? uint32_t(-h) : uint32_t(h));
  b[26] = 1, b[28] = uint8_t(bits);
  u32(38, 3780);
  u32(42, 3780);
  u32(46, colours);
  // Entry 1 is stored as the bytes 3, 2, 1, 0: blue, green, red, reserved. Large entries carry
  // into the next byte.
  for (uint32_t i = 0; i < colours; ++i) u32(54 + i * 4, i * 0x010203u);
  for (size_t i = offset; i < b.size(); ++i) b[i] = uint8_t(i * 29);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteGif(const std::string& path, int w, int h) {
  int error = 0;
  // The false lets an existing file be overwritten.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  bool ok = EGifPutScreenDesc(gif, w, h, 2, 0, map) == GIF_OK;
  // Flags with the transparency bit set, a two-byte delay of 0, and the transparent index 3, white
  // in the map. The block applies to the image that follows, so it goes before the image
  // descriptor.
  const GifByteType control[4] = {1, 0, 0, 3};
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<size_t>(w));
  for (int y = 0; y < h && ok; ++y) {
    for (int x = 0; x < w; ++x) row[size_t(x)] = GifPixelType((x + y) % 4);
    ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
  }
  // The close comes first in the condition so that it runs after a failure too. The map is freed
  // separately because giflib keeps its own copy.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok;
}

bool WriteTiff(const std::string& path, int w, int h) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(t, TIFFTAG_XRESOLUTION, 150.0f);
  TIFFSetField(t, TIFFTAG_YRESOLUTION, 150.0f);
  std::vector<uint8_t> row(size_t(w) * 3);
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37 + size_t(y) * 11);
    ok = TIFFWriteScanline(t, row.data(), uint32_t(y), 0) == 1;
  }
  // Writes the directory holding the tags and frees the handle, so it runs even when a row failed.
  TIFFClose(t);
  return ok;
}

// Exits with 2 on wrong usage, 1 when a seed fails and 0 when all are written. The folder must
// already exist; the first failure skips the remaining seeds.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gdiplus_image_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string d = std::string(argv[1]) + "/";
  bool ok = WritePng(d + "rgb.png", 7, 5, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, 3780) &&
            WritePng(d + "grey.png", 9, 3, PNG_COLOR_TYPE_GRAY, 4, PNG_INTERLACE_NONE, 0) &&
            WritePng(d + "palette.png", 6, 6, PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE, 0) &&
            WritePng(d + "rgba16.png", 4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, 0) &&
            WritePng(d + "interlaced.png", 10, 10, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_ADAM7, 0) &&
            WriteJpeg(d + "colour.jpg", 16, 8, false, false, 1, 300) &&
            WriteJpeg(d + "grey.jpg", 9, 9, true, false, 2, 100) &&
            WriteJpeg(d + "progressive.jpg", 17, 11, false, true, 0, 1);
  // At width 5 every depth but 32 bits needs row padding.
  for (int bits : {1, 4, 8, 24, 32}) ok = ok && WriteBmp(d + "b" + std::to_string(bits) + ".bmp", 5, 3, bits, false);
  ok = ok && WriteBmp(d + "topdown.bmp", 3, 4, 24, true);
  ok = ok && WriteGif(d + "transparent.gif", 6, 5) && WriteTiff(d + "rgb.tif", 5, 4);
  if (!ok) std::fprintf(stderr, "gdiplus_image_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
