// Bitmaps from decoded images, the encoders and Bitmap::Save, and images
// decoded from memory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wholefile.h"
#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// Asks for the count and byte size first, then has the codecs written into a block of that size.
// The caller owns the buffer because the returned entries hold pointers, MimeType among them,
// which in GDI+ lead into that same block: it has to outlive the entries.
std::vector<Gdiplus::ImageCodecInfo> EncodersNow(std::vector<uint8_t>& buffer) {
  UINT count = 0, size = 0;
  EXPECT_EQ(Gdiplus::GetImageEncodersSize(&count, &size), Gdiplus::Ok);
  buffer.assign(size, 0);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  EXPECT_EQ(Gdiplus::GetImageEncoders(count, size, codecs), Gdiplus::Ok);
  // One byte too few is refused. The list is copied out after this call, so the refusal must also
  // leave the entries already filled in as they were.
  EXPECT_EQ(Gdiplus::GetImageEncoders(count, size - 1, codecs), Gdiplus::InvalidParameter);
  return {codecs, codecs + count};
}

TEST(GdiplusImage, EncodersSaveWholeFilesThatDecodeBack) {
  std::vector<uint8_t> buffer;
  const std::vector<Gdiplus::ImageCodecInfo> codecs = EncodersNow(buffer);
  ASSERT_EQ(codecs.size(), 3u);
  EXPECT_EQ(std::u16string(codecs[1].MimeType), u"image/jpeg");
  EXPECT_EQ(std::u16string(codecs[2].MimeType), u"image/png");

  ks::testing::ScratchFolder scratch;
  // Green, with its left 8 x 8 block transparent.
  Gdiplus::Bitmap picture(16, 8);
  // The transparent half still carries green 200 under its zero alpha, which lets the JPEG check
  // below tell blending onto white from simply dropping the alpha.
  for (INT y = 0; y < 8; ++y)
    for (INT x = 0; x < 16; ++x) picture.SetPixel(x, y, Gdiplus::Color(x < 8 ? 0 : 255, 0, 200, 0));
  const std::u16string bmp = ks::ToUtf16(scratch.File("a.bmp")), jpg = ks::ToUtf16(scratch.File("a.jpg"));
  ASSERT_EQ(picture.Save(bmp.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  LONG quality = 90;
  // The parameter holds the address of quality, not its value, so assigning to the variable later
  // changes what the next Save receives.
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
  ASSERT_EQ(picture.Save(jpg.c_str(), &Gdiplus::kJpegEncoderClsid, &params), Gdiplus::Ok);

  // FromFile and FromMemory hand over ownership, hence the unique_ptr around each result.
  std::unique_ptr<Gdiplus::Image> back(Gdiplus::Image::FromFile(bmp.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWidth(), 16u);
  // Pixel 15 is the last one of the first 16-pixel row, in the opaque half: alpha FF and green
  // 200, which is C8.
  EXPECT_EQ(back->Pixels()[15], 0xFF00C800u);
  const std::string jpeg = ks::testing::FileBytes(scratch.File("a.jpg"));
  std::unique_ptr<Gdiplus::Image> fromMemory(Gdiplus::Image::FromMemory(jpeg.data(), jpeg.size()));
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->Format(), Gdiplus::ImageFormat::Jpeg);
  // The low byte is blue. Pixel 0 was stored with blue 0, so it comes near 255 after blending onto
  // white and would stay near 0 without it; the limit of 230 leaves room for JPEG loss.
  EXPECT_GT(fromMemory->Pixels()[0] & 0xFF, 230u) << "transparent pixels go onto white";

  // A bad quality and a folder that is not there are refused, nothing written.
  quality = 101;
  // params still points at quality, so this call sees 101, one past the top of the 0 to 100 scale.
  EXPECT_EQ(picture.Save(jpg.c_str(), &Gdiplus::kJpegEncoderClsid, &params), Gdiplus::InvalidParameter);
  const std::u16string nowhere = ks::ToUtf16(scratch.File("none/a.bmp"));
  EXPECT_EQ(picture.Save(nowhere.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::FileNotFound);
  // The two signature bytes alone name the format but hold no header, and the result is null
  // rather than an empty image.
  EXPECT_EQ(Gdiplus::Image::FromMemory("BM", 2), nullptr);
}

TEST(GdiplusImage, BitmapsFromImagesKeepPixelsAndResolution) {
  ks::testing::ScratchFolder scratch;
  Gdiplus::Bitmap picture(3, 2);
  picture.SetPixel(2, 1, Gdiplus::Color(255, 255, 0, 0));
  const std::u16string bmp = ks::ToUtf16(scratch.File("b.bmp"));
  ASSERT_EQ(picture.Save(bmp.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(bmp.c_str()));
  ASSERT_TRUE(image);
  std::unique_ptr<Gdiplus::Bitmap> copy(Gdiplus::Bitmap::FromImage(image.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetPixelFormat(), PixelFormat32bppARGB);
  Gdiplus::Color c;
  copy->GetPixel(2, 1, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
  // BMP stores whole pixels per metre, so 96 dpi does not survive exactly: 3779 per metre reads
  // back as about 95.99, which the tolerance allows.
  EXPECT_NEAR(copy->GetHorizontalResolution(), 96.0f, 0.05f);
  EXPECT_EQ(Gdiplus::Bitmap::FromImage(nullptr), nullptr);
}

// A bitmap over DIB bits (24 and 32 bits, padded rows, either row order)
// saved as 24-bit BMP and RGB PNG with its resolution, read back.
TEST(GdiplusImage, BitmapsOverDibBitsSaveWithTheirResolution) {
  ks::testing::ScratchFolder scratch;
  // 3 x 2 pixels, bottom row first: blue, green, red along the bottom.
  const uint8_t bits24[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,   // padded to 12
                            9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0};
  BITMAPINFO info{};
  // A positive height means the rows run bottom to top, so the first 12 bytes of bits24 are the
  // lower row.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  Gdiplus::Bitmap picture(&info, bits24);
  ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
  ASSERT_EQ(picture.GetWidth(), 3u);
  Gdiplus::Color c;
  // GetPixel counts rows from the top, so the first pixel in memory is found at y = 1. DIB bytes
  // run blue, green, red, which makes 255, 0, 0 blue.
  picture.GetPixel(0, 1, &c);
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu) << "the bottom row is the last";
  picture.GetPixel(2, 0, &c);
  EXPECT_EQ(c.GetValue(), 0xFF090909u);
  // Top-down 32-bit rows give the same picture.
  uint32_t bits32[6] = {0x090909, 0x090909, 0x090909, 0xFF, 0xFF00, 0xFF0000};
  info.bmiHeader.biBitCount = 32;
  // A negative height marks top-down rows, so bits32 lists the grey row first and its element 3 is
  // the pixel at (0, 1). The top byte of those values is 0, yet the pixel has to come out opaque:
  // in BI_RGB that byte is not alpha.
  info.bmiHeader.biHeight = -2;
  Gdiplus::Bitmap same(&info, bits32);
  same.GetPixel(0, 1, &c);
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  info.bmiHeader.biBitCount = 8;
  // A constructor has no return value, so the refusal of 8-bit data shows in GetLastStatus and in
  // a width of 0.
  Gdiplus::Bitmap refused(&info, bits32);
  EXPECT_EQ(refused.GetLastStatus(), Gdiplus::InvalidParameter);
  EXPECT_EQ(refused.GetWidth(), 0u);

  // One zero is enough for the pair to be refused, even with a valid value beside it.
  EXPECT_EQ(picture.SetResolution(0, 300), Gdiplus::InvalidParameter);
  ASSERT_EQ(picture.SetResolution(300, 300), Gdiplus::Ok);
  const std::string bmp = scratch.File("dib.bmp"), png = scratch.File("dib.png");
  ASSERT_EQ(picture.Save(ks::ToUtf16(bmp).c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  ASSERT_EQ(picture.Save(ks::ToUtf16(png).c_str(), &Gdiplus::kPngEncoderClsid), Gdiplus::Ok);
  const std::string bytes = ks::testing::FileBytes(bmp);
  // 14 bytes of file header, 40 of info header and two rows of 9 bytes padded to 12: 78 in total.
  ASSERT_EQ(bytes.size(), 54u + 2u * 12u);
  // Byte 28 is the bit count in a BMP, and the four bytes from 38 are the horizontal pixels per
  // metre.
  EXPECT_EQ(bytes[28], 24);
  uint32_t ppm = 0;
  std::memcpy(&ppm, bytes.data() + 38, 4);
  EXPECT_EQ(ppm, 11811u) << "trunc(300 x 39.3700787)";
  // The DIB written without a bitmap between is the same file.
  const std::string direct = scratch.File("direct.bmp");
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biHeight = 2;
  // The DIB's own header has 0 for its resolution, so an equal file shows that the 300 x 300
  // arguments are what gets written.
  ASSERT_EQ(Gdiplus::SaveDibAsBmp(&info, bits24, 300, 300, ks::ToUtf16(direct).c_str()), Gdiplus::Ok);
  EXPECT_EQ(ks::testing::FileBytes(direct), bytes);
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biHeight = -2;
  // The same file from this input needs the rows turned over and the fourth byte of each pixel
  // dropped.
  ASSERT_EQ(Gdiplus::SaveDibAsBmp(&info, bits32, 300, 300, ks::ToUtf16(direct).c_str()), Gdiplus::Ok);
  EXPECT_EQ(ks::testing::FileBytes(direct), bytes) << "32 bits, top-down";
  info.bmiHeader.biBitCount = 8;
  EXPECT_EQ(Gdiplus::SaveDibAsBmp(&info, bits32, 300, 300, ks::ToUtf16(direct).c_str()), Gdiplus::InvalidParameter);
  for (const std::string& file : {bmp, png}) {
    std::unique_ptr<Gdiplus::Image> back(Gdiplus::Image::FromFile(ks::ToUtf16(file).c_str()));
    ASSERT_TRUE(back) << file;
    // With three pixels to a row, index 3 starts the second row, the blue pixel at (0, 1). Both
    // formats must give the rows back top-down.
    EXPECT_EQ(back->Pixels()[3], 0xFF0000FFu) << file;
    // The 11811 pixels per metre in the file read back as 299.9994 dpi, inside the tolerance.
    EXPECT_NEAR(back->GetHorizontalResolution(), 300.0f, 0.05f) << file;
  }
}

}  // namespace

// A picture saved, read back and shrunk or grown: shrinking averages what
// each target pixel covers, so two halves of red and blue give one red and
// one blue pixel and a checkerboard gives grey; growing keeps a plain
// colour plain; sizes no bitmap can take give null.
TEST(GdiplusImage, ThumbnailsAverageWhatTheyCover) {
  ks::testing::ScratchFolder scratch;
  Gdiplus::Bitmap picture(8, 4, PixelFormat32bppRGB);
  for (INT y = 0; y < 4; ++y)
    for (INT x = 0; x < 8; ++x) picture.SetPixel(x, y, x < 4 ? Gdiplus::Color(255, 0, 0) : Gdiplus::Color(0, 0, 255));
  const std::u16string file = ks::ToUtf16(scratch.File("halves.bmp"));
  ASSERT_EQ(picture.Save(file.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  std::unique_ptr<Gdiplus::Image> halves(Gdiplus::Image::FromFile(file.c_str()));
  ASSERT_TRUE(halves);
  // Each target pixel covers a 4 x 4 block of a single colour, so the averages are exact and can
  // be compared for equality.
  std::unique_ptr<Gdiplus::Bitmap> two(halves->GetThumbnailImage(2, 1));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->GetWidth(), 2u);
  EXPECT_EQ(two->GetHeight(), 1u);
  EXPECT_EQ(two->Pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(two->Pixels()[1], 0xFF0000FFu);
  std::unique_ptr<Gdiplus::Bitmap> grown(halves->GetThumbnailImage(32, 16));
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->Pixels()[0], 0xFFFF0000u);
  // Index 31 is the right end of the first 32-pixel row, where growing must not mix in red from
  // the other half.
  EXPECT_EQ(grown->Pixels()[31], 0xFF0000FFu);

  Gdiplus::Bitmap board(4, 4, PixelFormat32bppRGB);
  for (INT y = 0; y < 4; ++y)
    for (INT x = 0; x < 4; ++x) board.SetPixel(x, y, (x + y) % 2 ? Gdiplus::Color(255, 255, 255) : Gdiplus::Color(0, 0, 0));
  const std::u16string boardFile = ks::ToUtf16(scratch.File("board.bmp"));
  ASSERT_EQ(board.Save(boardFile.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  std::unique_ptr<Gdiplus::Image> boardImage(Gdiplus::Image::FromFile(boardFile.c_str()));
  ASSERT_TRUE(boardImage);
  // The one target pixel covers 8 white and 8 black pixels, whose mean is 127.5. Picking a single
  // source pixel would give 0 or 255 and miss the range.
  std::unique_ptr<Gdiplus::Bitmap> grey(boardImage->GetThumbnailImage(1, 1));
  ASSERT_TRUE(grey);
  const Gdiplus::ARGB g = grey->Pixels()[0];
  EXPECT_NEAR(int(g & 0xFF), 128, 2);
  // Averaging must leave the alpha full, as the source pixels are opaque.
  EXPECT_EQ(g >> 24, 0xFFu);

  EXPECT_EQ(halves->GetThumbnailImage(0, 10), nullptr);
  EXPECT_EQ(halves->GetThumbnailImage(10, 0), nullptr);
  // Here the height is fine and the width alone is too large, just as a single zero is enough
  // above.
  EXPECT_EQ(halves->GetThumbnailImage(40000, 10), nullptr);
}
