// Locked rows of a bitmap, and bitmaps decoded from files and streams.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/storage.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/scratch_folder.h"

namespace {

using Gdiplus::ARGB;
using Gdiplus::Bitmap;
using Gdiplus::BitmapData;
using Gdiplus::Rect;

// Writes through the locked rows must show in the bitmap after unlocking, and a second lock is
// refused while the first is held.
TEST(GdiplusLockBits, RowsOfARectangleAreTheBitmapsOwnAndWritesStay) {
  Bitmap bitmap(8, 4, PixelFormat32bppARGB);
  bitmap.SetPixel(3, 2, Gdiplus::Color(10, 20, 30, 40));
  Rect area{2, 1, 4, 3};
  BitmapData data{};
  ASSERT_EQ(bitmap.LockBits(&area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                            &data),
            Gdiplus::Ok);
  EXPECT_EQ(data.Width, 4u);
  EXPECT_EQ(data.Height, 3u);
  // The stride is that of the whole bitmap, 8 pixels of 4 bytes, not of the 4 pixel wide
  // rectangle, so stepping by Width would land in the wrong row.
  EXPECT_EQ(data.Stride, 32);
  auto* rows = static_cast<uint8_t*>(data.Scan0);
  const auto* row1 = reinterpret_cast<ARGB*>(rows + data.Stride);
  EXPECT_EQ(row1[1], 0x0A141E28u);  // (3, 2) is column 1 of the rectangle's row 1
  reinterpret_cast<ARGB*>(rows)[0] = 0xFF112233u;
  EXPECT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data), Gdiplus::WrongState);
  ASSERT_EQ(bitmap.UnlockBits(&data), Gdiplus::Ok);
  // The rectangle's first pixel is (2, 1), which is index 10 in the 8 wide bitmap.
  EXPECT_EQ(bitmap.Pixels()[1 * 8 + 2], 0xFF112233u);
}

// Each refusal has its own status: bad rectangles and a null out are InvalidParameter, an
// unsupported format is NotImplemented.
TEST(GdiplusLockBits, RefusesWhatItCannotHandOut) {
  Bitmap bitmap(8, 4, PixelFormat24bppRGB);
  BitmapData data{};
  // Left of the bitmap, one column too far (7 + 2 = 9), one row too far (3 + 2 = 5), no width, and
  // a row too many.
  const Rect outside[] = {{-1, 0, 2, 2}, {7, 0, 2, 1}, {0, 3, 1, 2}, {0, 0, 0, 1}, {0, 0, 8, 5}};
  for (const Rect& r : outside)
    EXPECT_EQ(bitmap.LockBits(&r, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data), Gdiplus::InvalidParameter)
        << r.X << "," << r.Y << " " << r.Width << "x" << r.Height;
  // Refused although it is the bitmap's own format; the same bitmap locks as 32bpp ARGB further
  // down.
  EXPECT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data), Gdiplus::NotImplemented);
  EXPECT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, nullptr),
            Gdiplus::InvalidParameter);
  // None of the locks above succeeded, so there is nothing to unlock.
  EXPECT_EQ(bitmap.UnlockBits(&data), Gdiplus::WrongState);
  // A bitmap without alpha stays opaque whatever a writer leaves.
  ASSERT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data), Gdiplus::Ok);
  // Written with alpha 0; the pixel reads back with alpha 0xFF and its colour kept.
  static_cast<ARGB*>(data.Scan0)[5] = 0x00FFFFFFu;
  bitmap.UnlockBits(&data);
  EXPECT_EQ(bitmap.Pixels()[5], 0xFFFFFFFFu);
}

// A small PNG written by the PNG encoder, read back through a file and a
// memory stream.
TEST(GdiplusBitmapSources, FileAndStreamGiveThePixelsSaved) {
  ks::testing::ScratchFolder dir;
  Bitmap source(5, 3, PixelFormat32bppARGB);
  // One opaque pixel in the last corner, so lost alpha or swapped rows or columns would show in
  // the comparison.
  source.SetPixel(4, 2, Gdiplus::Color(255, 200, 100, 50));
  ASSERT_EQ(source.Save(dir.Wide("a.png").c_str(), &Gdiplus::kPngEncoderClsid), Gdiplus::Ok);

  std::unique_ptr<Bitmap> fromFile(Bitmap::FromFile(dir.Wide("a.png").c_str()));
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->GetWidth(), 5u);
  EXPECT_EQ(fromFile->Pixels(), source.Pixels());

  std::ifstream in(dir.File("a.png"), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
  // Writing leaves the position at the end, and decoding has to start at the first byte.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  std::unique_ptr<Bitmap> fromStream(Bitmap::FromStream(stream.Get()));
  ASSERT_TRUE(fromStream);
  EXPECT_EQ(fromStream->Pixels(), source.Pixels());

  EXPECT_EQ(Bitmap::FromFile(dir.Wide("missing.png").c_str()), nullptr);
  EXPECT_EQ(Bitmap::FromStream(nullptr), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  // 20 bytes stop inside the PNG header chunk, after the width, so no picture can be built.
  stream->SetSize(20);  // a truncated picture
  EXPECT_EQ(Bitmap::FromStream(stream.Get()), nullptr);
}

}  // namespace
