// Bitmaps from decoded images, the encoders and Bitmap::Save, and images
// decoded from memory.
#include <gtest/gtest.h>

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

std::vector<Gdiplus::ImageCodecInfo> EncodersNow(std::vector<uint8_t>& buffer) {
  UINT count = 0, size = 0;
  EXPECT_EQ(Gdiplus::GetImageEncodersSize(&count, &size), Gdiplus::Ok);
  buffer.assign(size, 0);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  EXPECT_EQ(Gdiplus::GetImageEncoders(count, size, codecs), Gdiplus::Ok);
  EXPECT_EQ(Gdiplus::GetImageEncoders(count, size - 1, codecs), Gdiplus::InvalidParameter);
  return {codecs, codecs + count};
}

TEST(GdiplusImage, EncodersSaveWholeFilesThatDecodeBack) {
  std::vector<uint8_t> buffer;
  const std::vector<Gdiplus::ImageCodecInfo> codecs = EncodersNow(buffer);
  ASSERT_EQ(codecs.size(), 2u);
  EXPECT_EQ(std::u16string(codecs[1].MimeType), u"image/jpeg");

  ks::testing::ScratchFolder scratch;
  // Green, with its left 8 x 8 block transparent.
  Gdiplus::Bitmap picture(16, 8);
  for (INT y = 0; y < 8; ++y)
    for (INT x = 0; x < 16; ++x) picture.SetPixel(x, y, Gdiplus::Color(x < 8 ? 0 : 255, 0, 200, 0));
  const std::u16string bmp = ks::ToUtf16(scratch.File("a.bmp")), jpg = ks::ToUtf16(scratch.File("a.jpg"));
  ASSERT_EQ(picture.Save(bmp.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  LONG quality = 90;
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
  ASSERT_EQ(picture.Save(jpg.c_str(), &Gdiplus::kJpegEncoderClsid, &params), Gdiplus::Ok);

  std::unique_ptr<Gdiplus::Image> back(Gdiplus::Image::FromFile(bmp.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWidth(), 16u);
  EXPECT_EQ(back->Pixels()[15], 0xFF00C800u);
  const std::string jpeg = ks::testing::FileBytes(scratch.File("a.jpg"));
  std::unique_ptr<Gdiplus::Image> fromMemory(Gdiplus::Image::FromMemory(jpeg.data(), jpeg.size()));
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->Format(), Gdiplus::ImageFormat::Jpeg);
  EXPECT_GT(fromMemory->Pixels()[0] & 0xFF, 230u) << "transparent pixels go onto white";

  // A bad quality and a folder that is not there are refused, nothing written.
  quality = 101;
  EXPECT_EQ(picture.Save(jpg.c_str(), &Gdiplus::kJpegEncoderClsid, &params), Gdiplus::InvalidParameter);
  const std::u16string nowhere = ks::ToUtf16(scratch.File("none/a.bmp"));
  EXPECT_EQ(picture.Save(nowhere.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::FileNotFound);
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
  EXPECT_NEAR(copy->GetHorizontalResolution(), 96.0f, 0.05f);
  EXPECT_EQ(Gdiplus::Bitmap::FromImage(nullptr), nullptr);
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
  std::unique_ptr<Gdiplus::Bitmap> two(halves->GetThumbnailImage(2, 1));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->GetWidth(), 2u);
  EXPECT_EQ(two->GetHeight(), 1u);
  EXPECT_EQ(two->Pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(two->Pixels()[1], 0xFF0000FFu);
  std::unique_ptr<Gdiplus::Bitmap> grown(halves->GetThumbnailImage(32, 16));
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->Pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(grown->Pixels()[31], 0xFF0000FFu);

  Gdiplus::Bitmap board(4, 4, PixelFormat32bppRGB);
  for (INT y = 0; y < 4; ++y)
    for (INT x = 0; x < 4; ++x) board.SetPixel(x, y, (x + y) % 2 ? Gdiplus::Color(255, 255, 255) : Gdiplus::Color(0, 0, 0));
  const std::u16string boardFile = ks::ToUtf16(scratch.File("board.bmp"));
  ASSERT_EQ(board.Save(boardFile.c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  std::unique_ptr<Gdiplus::Image> boardImage(Gdiplus::Image::FromFile(boardFile.c_str()));
  ASSERT_TRUE(boardImage);
  std::unique_ptr<Gdiplus::Bitmap> grey(boardImage->GetThumbnailImage(1, 1));
  ASSERT_TRUE(grey);
  const Gdiplus::ARGB g = grey->Pixels()[0];
  EXPECT_NEAR(int(g & 0xFF), 128, 2);
  EXPECT_EQ(g >> 24, 0xFFu);

  EXPECT_EQ(halves->GetThumbnailImage(0, 10), nullptr);
  EXPECT_EQ(halves->GetThumbnailImage(10, 0), nullptr);
  EXPECT_EQ(halves->GetThumbnailImage(40000, 10), nullptr);
}
