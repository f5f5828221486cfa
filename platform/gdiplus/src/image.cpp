#include "platform/gdiplus/image.h"
#include "platform/gdi/picture_limits.h"
#include "platform/gdi/wmf_reader.h"
#include "platform/gdiplus/src/image_readers.h"

#include "platform/gdi/emf_reader.h"

#include <bit>
#include <png.h>
#include <setjmp.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/path.h"
#include "platform/base/wholefile.h"

namespace Gdiplus {

namespace {

constexpr uint64_t kMaxImagePixels = ks::gdi::kMaxPicturePixels;
constexpr double kInchesPerMetre = 0.0254;
// Deflate never expands more than 1032 times: image data past that many
// times the file cannot come from it.
constexpr uint64_t kMaxDeflateRatio = 1032;
// What libjpeg may hold for one image (a progressive image keeps all its
// coefficients): past it the decoder fails instead of taking more.
constexpr long kMaxJpegMemory = 512L << 20;

// The open file's size in bytes; 0 when unknown. A stream over memory has
// no descriptor: its end tells the size.
uint64_t OpenFileSize(FILE* f) {
  struct stat st {};
  const int fd = fileno(f);
  if (fd >= 0) return fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end > 0 ? static_cast<uint64_t>(end) : 0;
}

ARGB Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

struct ImageReader {
  static bool Png(FILE* f, Image* image);
  static bool Jpeg(FILE* f, Image* image);
  static bool Emf(std::vector<uint8_t> bytes, Image* image);
  static bool Take(DecodedImage decoded, ImageFormat format, Image* image);
  // The image whose format the first bytes of an open file tell; null when
  // none decodes.
  static Image* Open(FILE* file);
  // The decoders' bodies, which libpng and libjpeg may leave by longjmp: they
  // keep no local that needs destroying, their buffers live in `Buffers`.
  struct Buffers {
    std::vector<uint8_t> rows;
    std::vector<uint8_t*> pointers;
  };
  static bool PngBody(png_structp png, png_infop info, FILE* f, Image* image, Buffers* b);
  static bool JpegBody(jpeg_decompress_struct* info, FILE* f, Image* image, Buffers* b);
};

namespace {
struct PngContext {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngContext() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};
}  // namespace

bool ImageReader::Png(FILE* f, Image* image) {
  const std::unique_ptr<Buffers> buffers = std::make_unique<Buffers>();
  PngContext c;
  c.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!c.png) return false;
  c.info = png_create_info_struct(c.png);
  if (!c.info) return false;
  if (setjmp(png_jmpbuf(c.png))) return false;
  return PngBody(c.png, c.info, f, image, buffers.get());
}

bool ImageReader::PngBody(png_structp png, png_infop info, FILE* f, Image* image, Buffers* b) {
  png_init_io(png, f);
  png_set_user_limits(png, 1u << 20, 1u << 20);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (!ks::gdi::PictureSizeFits(w, h)) return false;
  // Every row is a filter byte and its packed pixels, all deflated into the
  // file: a header claiming more than the file can hold allocates nothing.
  const uint64_t packed = (uint64_t{png_get_rowbytes(png, info)} + 1) * h;
  if (packed > OpenFileSize(f) * kMaxDeflateRatio) return false;
  png_uint_32 resX = 0, resY = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
    image->dpiX_ = static_cast<REAL>(resX * kInchesPerMetre);
    image->dpiY_ = static_cast<REAL>(resY * kInchesPerMetre);
  }
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Everything to 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Blue, green, red, alpha in memory: the rows land as the ARGB words of
  // a little-endian machine, straight in the image's pixels.
  static_assert(std::endian::native == std::endian::little);
  png_set_bgr(png);
  png_read_update_info(png, info);
  const size_t stride = png_get_rowbytes(png, info);
  if (stride != size_t{w} * 4) return false;
  image->pixels_.resize(size_t{w} * h);
  b->pointers.resize(h);
  auto* bytes = reinterpret_cast<uint8_t*>(image->pixels_.data());
  for (png_uint_32 y = 0; y < h; ++y) b->pointers[y] = bytes + stride * y;
  png_read_image(png, b->pointers.data());
  png_read_end(png, nullptr);
  image->width_ = w, image->height_ = h;
  image->format_ = ImageFormat::Png;
  image->pixelFormat_ = alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
  return true;
}

namespace {
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Warnings pass, but for compressed data that ends before the image does
// (the file cut short, or a marker in the middle of a scan): libjpeg would
// make up the rest, so a few bytes could stand for any number of pixels.
void JpegWarning(j_common_ptr info, int level) {
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER)) JpegFail(info);
}
struct JpegContext {
  jpeg_decompress_struct info{};
  JpegError error{};
  bool created = false;
  ~JpegContext() {
    if (created) jpeg_destroy_decompress(&info);
  }
};
}  // namespace

bool ImageReader::Jpeg(FILE* f, Image* image) {
  const std::unique_ptr<Buffers> buffers = std::make_unique<Buffers>();
  const std::unique_ptr<JpegContext> c = std::make_unique<JpegContext>();
  c->info.err = jpeg_std_error(&c->error.mgr);
  c->error.mgr.error_exit = JpegFail;
  c->error.mgr.emit_message = JpegWarning;
  if (setjmp(c->error.jump)) return false;
  jpeg_create_decompress(&c->info);
  c->created = true;
  c->info.mem->max_memory_to_use = kMaxJpegMemory;
  return JpegBody(&c->info, f, image, buffers.get());
}

bool ImageReader::JpegBody(jpeg_decompress_struct* info, FILE* f, Image* image, Buffers* b) {
  jpeg_stdio_src(info, f);
  jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(info, TRUE);
  // CMYK (and YCCK, which libjpeg turns into CMYK) comes out as CMYK and is
  // mixed here; everything else as RGB.
  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(info);
  const JDIMENSION w = info->output_width, h = info->output_height;
  const int components = cmyk ? 4 : 3;
  if (!ks::gdi::PictureSizeFits(w, h) || info->output_components != components) return false;
  // Adobe's writers store CMYK inverted (0 is full ink), others as it is.
  const bool inverted = info->saw_Adobe_marker;
  if (info->saw_JFIF_marker && info->X_density && info->Y_density) {
    if (info->density_unit == 1) {
      image->dpiX_ = info->X_density, image->dpiY_ = info->Y_density;
    } else if (info->density_unit == 2) {
      image->dpiX_ = static_cast<REAL>(info->X_density * 2.54);
      image->dpiY_ = static_cast<REAL>(info->Y_density * 2.54);
    }
  }
  // Without a JFIF density, an EXIF block may record one.
  if (image->dpiX_ == 0)
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next)
      if (m->marker == JPEG_APP0 + 1 &&
          ExifResolution(std::span<const uint8_t>(m->data, m->data_length), image->dpiX_, image->dpiY_))
        break;
  // The pixels grow with the rows decoded, so a header alone allocates
  // nothing for the size it claims.
  b->rows.resize(size_t{w} * components);
  while (info->output_scanline < h) {
    JSAMPROW rp = b->rows.data();
    if (jpeg_read_scanlines(info, &rp, 1) != 1) return false;
    const size_t at = image->pixels_.size();
    image->pixels_.resize(at + w);
    const uint8_t* p = b->rows.data();
    for (JDIMENSION x = 0; x < w; ++x, p += components) {
      if (!cmyk) {
        image->pixels_[at + x] = Pack(0xFF, p[0], p[1], p[2]);
        continue;
      }
      // What is left of white under each ink and the black.
      const auto left = [&](uint8_t ink) { return uint32_t(inverted ? ink : 255 - ink); };
      const uint32_t k = left(p[3]);
      image->pixels_[at + x] = Pack(0xFF, left(p[0]) * k / 255, left(p[1]) * k / 255, left(p[2]) * k / 255);
    }
  }
  jpeg_finish_decompress(info);
  image->width_ = w, image->height_ = h;
  image->format_ = ImageFormat::Jpeg;
  return true;
}

bool ImageReader::Take(DecodedImage decoded, ImageFormat format, Image* image) {
  image->width_ = decoded.width, image->height_ = decoded.height;
  image->dpiX_ = decoded.dpiX, image->dpiY_ = decoded.dpiY;
  image->pixels_ = std::move(decoded.pixels);
  image->format_ = format;
  return true;
}

bool ImageReader::Emf(std::vector<uint8_t> bytes, Image* image) {
  std::vector<ks::EmfRecord> records;
  std::string error;
  if (!ks::ReadEmfRecords(bytes, records, error)) return false;
  ks::emf::Header header;
  if (!records[0].As(header)) return false;
  const int64_t w = int64_t(header.bounds.right) - header.bounds.left + 1;
  const int64_t h = int64_t(header.bounds.bottom) - header.bounds.top + 1;
  image->width_ = static_cast<UINT>(std::clamp<int64_t>(w, 0, 1 << 30));
  image->height_ = static_cast<UINT>(std::clamp<int64_t>(h, 0, 1 << 30));
  image->dpiX_ = image->dpiY_ = 96;
  image->format_ = ImageFormat::Emf;
  image->emfPlus_ = records.size() > 1 && records[1].type == ks::emf::kComment && records[1].bytes.size() >= 16 &&
                    std::memcmp(records[1].bytes.data() + 12, "EMF+", 4) == 0;
  image->metafile_ = std::move(bytes);
  return true;
}

Image* Image::FromFile(const WCHAR* fileName) {
  std::string local;
  if (!fileName || !ks::ToLocalPathOrFail(fileName, local)) return nullptr;
  std::unique_ptr<FILE, FileCloser> f(std::fopen(local.c_str(), "rb"));
  if (!f) return nullptr;
  return ImageReader::Open(f.get());
}

Image* Image::FromMemory(const void* bytes, size_t size) {
  if (!bytes || size == 0) return nullptr;
  // fmemopen wants a writable buffer; the copy is read only.
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
  std::unique_ptr<FILE, FileCloser> f(fmemopen(copy.data(), copy.size(), "rb"));
  if (!f) return nullptr;
  return ImageReader::Open(f.get());
}

Image* ImageReader::Open(FILE* file) {
  uint8_t head[44] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::rewind(file);
  std::unique_ptr<Image> image(new Image());
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  bool ok = false;
  if (got >= 8 && std::memcmp(head, kPng, 8) == 0) {
    ok = ImageReader::Png(file, image.get());
  } else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    ok = ImageReader::Jpeg(file, image.get());
  } else if (got == 44 && head[0] == 1 && head[1] == 0 && head[2] == 0 && head[3] == 0 &&
             std::memcmp(head + 40, " EMF", 4) == 0) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > (kMaxImagePixels * 4 + (1u << 20))) return nullptr;
    }
    ok = ImageReader::Emf(std::move(bytes), image.get());
  } else if (got >= 18 && ((head[0] == 0xD7 && head[1] == 0xCD && head[2] == 0xC6 && head[3] == 0x9A) ||
                            ((head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9 && head[3] == 0))) {
    // A Windows metafile comes out as the enhanced metafile that draws it.
    std::vector<uint8_t> bytes, emf;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > (kMaxImagePixels * 4 + (1u << 20))) return nullptr;
    }
    std::string error;
    ok = ks::WmfToEmf(bytes, emf, error) && ImageReader::Emf(std::move(emf), image.get());
  } else if ((got >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) ||
             (got >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0))) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > (kMaxImagePixels * 4 + (1u << 20))) return nullptr;
    }
    DecodedImage decoded;
    const bool gif = head[0] == 'G';
    ok = (gif ? DecodeGif(bytes, decoded) : DecodeTiff(bytes, decoded)) &&
         ImageReader::Take(std::move(decoded), gif ? ImageFormat::Gif : ImageFormat::Tiff, image.get());
  } else if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > (kMaxImagePixels * 4 + (1u << 20))) return nullptr;
    }
    DecodedImage decoded;
    ok = DecodeBmp(bytes, decoded) && ImageReader::Take(std::move(decoded), ImageFormat::Bmp, image.get());
  }
  return ok ? image.release() : nullptr;
}

Image::~Image() = default;

}  // namespace Gdiplus
