// The image encoders: their descriptions, and BMP (32-bit with alpha, else
// 24-bit, with the bitmap's resolution), JPEG (libjpeg, baseline, the
// quality given, the resolution in dpi) and PNG (libpng, 8 bits a channel, the resolution)
// written whole.
#include "platform/gdiplus/image_encoders.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

#include "platform/base/wholefile.h"
#include "platform/gdiplus/pixel_format.h"
#include "platform/gdiplus/bitmap.h"

namespace Gdiplus {

namespace encoder_detail {

// Turns a bitmap into BMP, JPEG or PNG bytes, describes those encoders to callers, and writes a
// raw DIB to a BMP file. Bitmap::Save picks the encoder by class id and builds the whole file in a
// string before writing, so a failed encoding never reaches the disk. SaveDibAsBmp instead hands
// batches of rows to a sink. libjpeg and libpng report errors by longjmp, so their work sits in
// body functions while the calling function owns the buffers and cleans up.
bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct EncoderRow {
  const CLSID* clsid;
  const WCHAR* name;
  const WCHAR* description;
  const WCHAR* extensions;
  const WCHAR* mime;
};

// A new row adjusts the count and the text size by itself, but Bitmap::Save compares class ids in
// its own chain and needs a branch too.
const EncoderRow kEncoders[] = {
    {&kBmpEncoderClsid, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp"},
    {&kJpegEncoderClsid, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg"},
    {&kPngEncoderClsid, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png"},
};
constexpr UINT kEncoderCount = sizeof kEncoders / sizeof kEncoders[0];

// Counts the terminator: "BMP" takes (3 + 1) * 2 = 8 bytes.
size_t TextBytes(const WCHAR* text) { return (std::char_traits<char16_t>::length(text) + 1) * sizeof(WCHAR); }

// Must count the same four strings a row that GetImageEncoders places, or its copies would run
// past the caller's buffer.
UINT DescriptionBytes() {
  size_t total = kEncoderCount * sizeof(ImageCodecInfo);
  for (const EncoderRow& row : kEncoders)
    total += TextBytes(row.name) + TextBytes(row.description) + TextBytes(row.extensions) + TextBytes(row.mime);
  return static_cast<UINT>(total);
}

// The bytes go out as they lie in memory, so the little-endian order of BMP fields relies on a
// little-endian machine.
void PutU16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// Pixels per metre of a resolution in dots per inch, truncated; 96 dpi
// when the bitmap records none.
uint32_t BmpPixelsPerMetre(REAL dpi) { return dpi > 0 ? static_cast<uint32_t>(dpi * 39.3700787) : 3780; }

// 32 bits with alpha for formats that have it; else 24 bits, rows padded
// to 4 bytes. Both from the bottom row up.
std::string EncodeBmp(const Bitmap& bitmap) {
  const uint32_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
  const bool alpha = IsAlphaPixelFormat(bitmap.GetPixelFormat());
  // A 24-bit row 5 pixels wide holds 15 bytes and takes 16; 32-bit rows are multiples of 4
  // already.
  const uint32_t stride = alpha ? w * 4 : (w * 3 + 3) / 4 * 4;
  const uint32_t pixels = stride * h;
  std::string out;
  out.reserve(54 + pixels);
  out.append("BM");
  // Pixels start at 54: a 14-byte file header, then the 40-byte info header.
  PutU32(out, 54 + pixels), PutU32(out, 0), PutU32(out, 54);
  PutU32(out, 40), PutU32(out, w), PutU32(out, h), PutU16(out, 1), PutU16(out, alpha ? 32 : 24), PutU32(out, 0);
  PutU32(out, pixels), PutU32(out, BmpPixelsPerMetre(bitmap.GetHorizontalResolution()));
  PutU32(out, BmpPixelsPerMetre(bitmap.GetVerticalResolution())), PutU32(out, 0), PutU32(out, 0);
  const std::vector<ARGB>& p = bitmap.Pixels();
  const size_t header = out.size();
  // The new bytes are zero, which leaves the padding zero, as the 24-bit loop writes only 3 * w
  // bytes of each row.
  out.resize(header + pixels);
  char* at = out.data() + header;
  // The test comes before the decrement, so the unsigned y runs from h - 1 down to 0 and a height
  // of 0 writes nothing.
  for (uint32_t y = h; y-- > 0; at += stride) {
    const ARGB* source = p.data() + static_cast<size_t>(y) * w;
    if (alpha) {
      // A little-endian ARGB word lies in memory as blue, green, red, alpha, the order BMP wants.
      std::memcpy(at, source, static_cast<size_t>(w) * 4);
      continue;
    }
    for (uint32_t x = 0; x < w; ++x) {
      at[3 * x] = static_cast<char>(source[x] & 0xFF);
      at[3 * x + 1] = static_cast<char>((source[x] >> 8) & 0xFF);
      at[3 * x + 2] = static_cast<char>((source[x] >> 16) & 0xFF);
    }
  }
  return out;
}

// base has to stay the first member: libjpeg hands back only a pointer to it, and JpegEncodeFail
// casts that to the whole struct.
struct JpegEncodeJump {
  jpeg_error_mgr base;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return; the jump lands in EncodeJpeg's failure branch.
void JpegEncodeFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegEncodeJump*>(info->err)->jump, 1); }

// The compression, which libjpeg may leave by longjmp: it keeps no local
// that needs destroying (the row buffer is the caller's).
void JpegEncodeBody(jpeg_compress_struct* info, const Bitmap& bitmap, int quality, JSAMPLE* row) {
  info->image_width = bitmap.GetWidth();
  info->image_height = bitmap.GetHeight();
  info->input_components = 3;
  // Has to be set before jpeg_set_defaults, which chooses the file's colour space from it.
  info->in_color_space = JCS_RGB;
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  // The resolution in the JFIF header, in dots per inch, when one was set.
  const REAL xdpi = bitmap.GetHorizontalResolution(), ydpi = bitmap.GetVerticalResolution();
  // The JFIF fields are 16 bits wide, so unless both values fit, the defaults stay.
  if (xdpi >= 1 && ydpi >= 1 && xdpi <= 65535 && ydpi <= 65535) {
    info->density_unit = 1;
    info->X_density = static_cast<UINT16>(xdpi + 0.5f);
    info->Y_density = static_cast<UINT16>(ydpi + 0.5f);
  }
  jpeg_start_compress(info, TRUE);
  const ARGB* pixels = bitmap.Pixels().data();
  // jpeg_write_scanlines advances next_scanline, which serves as both loop counter and source row.
  while (info->next_scanline < info->image_height) {
    const ARGB* source = pixels + static_cast<size_t>(info->next_scanline) * info->image_width;
    for (JDIMENSION x = 0; x < info->image_width; ++x) {
      const uint32_t a = source[x] >> 24;
      // Onto white: a JPEG has no alpha.
      auto blend = [a](uint32_t c) { return JSAMPLE((c * a + 255 * (255 - a) + 127) / 255); };
      // Adding 127 rounds to the nearest value: black at alpha 128 gives (255 * 127 + 127) / 255 =
      // 127, and alpha 255 leaves a channel unchanged.
      row[3 * x] = blend((source[x] >> 16) & 0xFF);
      row[3 * x + 1] = blend((source[x] >> 8) & 0xFF);
      row[3 * x + 2] = blend(source[x] & 0xFF);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(info, rows, 1);
  }
  jpeg_finish_compress(info);
}

bool EncodeJpeg(const Bitmap& bitmap, int quality, std::string* out) {
  // Built before setjmp, so it is alive on both paths and freed by the normal return.
  std::vector<JSAMPLE> row(static_cast<size_t>(bitmap.GetWidth()) * 3);
  jpeg_compress_struct info{};
  JpegEncodeJump error{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegEncodeFail;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  // libjpeg allocates the buffer and may replace it as it grows; pointer and size are final once
  // jpeg_finish_compress has run.
  jpeg_mem_dest(&info, &buffer, &size);
  JpegEncodeBody(&info, bitmap, quality, row.data());
  const bool ok = buffer && size > 0;
  if (ok) out->assign(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  // Destroying the compressor does not release the memory destination's buffer, so it is freed
  // here, after the copy into out.
  std::free(buffer);
  return ok;
}

void PngEncodeWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The string needs no flushing, but passing null would make libpng use its default flush, which
// expects a FILE.
void PngEncodeFlush(png_structp) {}

// The writing, which libpng may leave by longjmp: it keeps no local that
// needs destroying (the row buffer is the caller's).
void PngEncodeBody(png_structp png, png_infop info, const Bitmap& bitmap, std::string* out, png_bytep row) {
  const png_uint_32 w = bitmap.GetWidth(), h = bitmap.GetHeight();
  const bool alpha = IsAlphaPixelFormat(bitmap.GetPixelFormat());
  png_set_write_fn(png, out, PngEncodeWrite, PngEncodeFlush);
  // Pictures of views are mostly flat areas and shading: the fast setting
  // and the one filter that follows shading along a row pack them nearly
  // as well as trying every filter on every row, in a fraction of the time.
  png_set_compression_level(png, 2);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // This must precede png_write_info to land in the header. A recorded 96 dpi truncates to 3779
  // pixels per metre, while a bitmap without a resolution gets 3780.
  png_set_pHYs(png, info, BmpPixelsPerMetre(bitmap.GetHorizontalResolution()),
               BmpPixelsPerMetre(bitmap.GetVerticalResolution()), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const ARGB* pixels = bitmap.Pixels().data();
  const int step = alpha ? 4 : 3;
  for (png_uint_32 y = 0; y < h; ++y) {
    const ARGB* source = pixels + static_cast<size_t>(y) * w;
    for (png_uint_32 x = 0; x < w; ++x) {
      png_bytep p = row + static_cast<size_t>(x) * step;
      // The casts keep the low byte: 0x80FF4020 gives FF, 40, 20 and, with alpha, 80.
      p[0] = static_cast<png_byte>(source[x] >> 16);
      p[1] = static_cast<png_byte>(source[x] >> 8);
      p[2] = static_cast<png_byte>(source[x]);
      if (alpha) p[3] = static_cast<png_byte>(source[x] >> 24);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
}

bool EncodePng(const Bitmap& bitmap, std::string* out) {
  // Four bytes a pixel is enough for either layout the body writes.
  std::vector<png_byte> row(static_cast<size_t>(bitmap.GetWidth()) * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failures, as it is also null when the write struct could not be made.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Drops what was appended before the error, so a failure hands back no partial file.
    out->clear();
    return false;
  }
  PngEncodeBody(png, info, bitmap, out, row.data());
  png_destroy_write_struct(&png, &info);
  return !out->empty();
}

}  // namespace encoder_detail

namespace ed = encoder_detail;

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return InvalidParameter;
  *numEncoders = ed::kEncoderCount;
  *size = ed::DescriptionBytes();
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  // Both numbers must equal what GetImageEncodersSize reports; a larger buffer is refused too.
  if (!encoders || numEncoders != ed::kEncoderCount || size != ed::DescriptionBytes()) return InvalidParameter;
  // The strings follow the records in the caller's block and the records point into it, so the
  // block must outlive any copy of a record.
  auto* text = reinterpret_cast<uint8_t*>(encoders) + ed::kEncoderCount * sizeof(ImageCodecInfo);
  auto place = [&text](const WCHAR* s) {
    const size_t n = ed::TextBytes(s);
    std::memcpy(text, s, n);
    const auto* placed = reinterpret_cast<const WCHAR*>(text);
    text += n;
    return placed;
  };
  for (UINT i = 0; i < ed::kEncoderCount; ++i) {
    const ed::EncoderRow& row = ed::kEncoders[i];
    ImageCodecInfo& info = encoders[i];
    info = {};
    info.Clsid = *row.clsid;
    info.FormatID = *row.clsid;
    info.CodecName = place(row.name);
    info.DllName = nullptr;
    info.FormatDescription = place(row.description);
    info.FilenameExtension = place(row.extensions);
    info.MimeType = place(row.mime);
    info.Flags = 0x10007;  // encoder, decoder, built in
    info.Version = 1;
  }
  return Ok;
}

Status SaveDibAsBmp(const BITMAPINFO* info, const void* bits, REAL xdpi, REAL ydpi, const WCHAR* fileName) {
  const BITMAPINFOHEADER* h = info ? &info->bmiHeader : nullptr;
  if (!h || !bits || !fileName || h->biWidth <= 0 || h->biHeight == 0 || h->biCompression != BI_RGB ||
      (h->biBitCount != 24 && h->biBitCount != 32))
    return InvalidParameter;
  const uint32_t w = static_cast<uint32_t>(h->biWidth);
  // Widened before negating, since the lowest 32-bit height has no positive 32-bit counterpart.
  const uint32_t rows = static_cast<uint32_t>(h->biHeight > 0 ? h->biHeight : -static_cast<int64_t>(h->biHeight));
  const size_t step = h->biBitCount / 8;
  // A row 5 pixels wide takes 16 bytes at 24 bits and 20 at 32 bits.
  const size_t inStride = (static_cast<size_t>(w) * h->biBitCount + 31) / 32 * 4;
  const size_t outStride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  const uint64_t pixels = uint64_t{outStride} * rows;
  // Leaves room for the 54 header bytes, so the file size still fits its 32-bit field.
  if (pixels > (uint64_t{1} << 32) - 64) return OutOfMemory;
  std::string header;
  header.append("BM");
  ed::PutU32(header, static_cast<uint32_t>(54 + pixels)), ed::PutU32(header, 0), ed::PutU32(header, 54);
  ed::PutU32(header, 40), ed::PutU32(header, w), ed::PutU32(header, rows), ed::PutU16(header, 1);
  ed::PutU16(header, 24), ed::PutU32(header, 0), ed::PutU32(header, static_cast<uint32_t>(pixels));
  ed::PutU32(header, ed::BmpPixelsPerMetre(xdpi)), ed::PutU32(header, ed::BmpPixelsPerMetre(ydpi));
  ed::PutU32(header, 0), ed::PutU32(header, 0);
  const auto* source = static_cast<const uint8_t*>(bits);
  // Written a batch of rows at a time: a picture of 16384 x 16384 pixels is
  // never whole in memory a second time.
  const size_t batch = std::max<size_t>(1, (size_t{1} << 20) / outStride);
  const ks::FileProducer produce = [&](const ks::FileSink& sink) {
    if (!sink(header)) return false;
    std::string out;
    // The inner loop moves y on, so there is no step here.
    for (uint32_t y = 0; y < rows;) {
      // The 64-bit sum cannot wrap, and the last batch is cut to the rows left.
      const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(rows, uint64_t{y} + batch));
      out.assign(outStride * (end - y), '\0');
      char* at = out.data();
      // The file's rows go bottom-up: a top-down DIB is read from its end.
      for (; y < end; ++y, at += outStride) {
        // With 10 top-down rows, y = 0 reads source row 9.
        const uint8_t* row = source + inStride * (h->biHeight > 0 ? y : rows - 1 - y);
        if (step == 3) {
          std::memcpy(at, row, static_cast<size_t>(w) * 3);
          continue;
        }
        // The fourth byte of each source pixel is dropped.
        for (uint32_t x = 0; x < w; ++x, row += 4) {
          at[3 * x] = static_cast<char>(row[0]);
          at[3 * x + 1] = static_cast<char>(row[1]);
          at[3 * x + 2] = static_cast<char>(row[2]);
        }
      }
      if (!sink(out)) return false;
    }
    return true;
  };
  // Whatever stops the write, a refusing sink included, is reported as FileNotFound.
  return ks::WriteFileAtomically(ks::wstring_view(fileName), produce) ? Ok : FileNotFound;
}

Status Bitmap::Save(const WCHAR* fileName, const CLSID* encoder, const EncoderParameters* params) {
  if (!fileName || !encoder || pixels_.empty()) return Record(InvalidParameter);
  int quality = 75;
  if (params) {
    // Other parameters are skipped, and a repeated quality overrides the earlier one. A bad
    // quality fails the call even for BMP and PNG, which do not use it.
    for (UINT i = 0; i < params->Count; ++i) {
      const EncoderParameter& p = params->Parameter[i];
      if (!ed::SameGuid(p.Guid, EncoderQuality)) continue;
      // Value is untyped, so type, count and pointer are checked before it is read as a LONG.
      if (p.Type != EncoderParameterValueTypeLong || p.NumberOfValues != 1 || !p.Value) return Record(InvalidParameter);
      const LONG q = *static_cast<const LONG*>(p.Value);
      if (q < 0 || q > 100) return Record(InvalidParameter);
      quality = static_cast<int>(q);
    }
  }
  std::string bytes;
  if (ed::SameGuid(*encoder, kBmpEncoderClsid)) {
    bytes = ed::EncodeBmp(*this);
  } else if (ed::SameGuid(*encoder, kJpegEncoderClsid)) {
    if (!ed::EncodeJpeg(*this, quality, &bytes)) return Record(GenericError);
  } else if (ed::SameGuid(*encoder, kPngEncoderClsid)) {
    if (!ed::EncodePng(*this, &bytes)) return Record(GenericError);
  } else {
    return Record(InvalidParameter);
  }
  if (!ks::WriteFileWhole(ks::wstring_view(fileName), bytes)) return Record(FileNotFound);
  return Ok;
}

}  // namespace Gdiplus
