// Windows-metafile DCs: what the drawing of an OLE object's picture records
// (map mode, window, a fill, a DIB) reads back through the WMF reader and
// plays where it was drawn; handles and files; the mapping and DIB calls on
// DCs with pixels.
#include "platform/gdi/wmf_dc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/wholefile.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/wmf_reader.h"
#include "testing/scratch_folder.h"

namespace {

// A 2 x 2 bottom-up 32-bit DIB: bottom row blue, top row red.
struct RedOverBlue {
  BITMAPINFO info{};
  uint32_t bits[4] = {0x000000FF, 0x000000FF, 0x00FF0000, 0x00FF0000};
  RedOverBlue() {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
  }
};

// The drawing an OLE object's presentation makes: a 100 x 80 window, a
// green background, the picture in its left half.
HMETAFILE RecordPicture(LPCWSTR file = nullptr) {
  HDC dc = CreateMetaFileW(file);
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_TRUE(SetWindowOrgEx(dc, 0, 0, nullptr));
  EXPECT_TRUE(SetWindowExtEx(dc, 100, 80, nullptr));
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  const RECT whole{0, 0, 100, 80};
  EXPECT_EQ(FillRect(dc, &whole, green), 1);
  DeleteObject(green);
  RedOverBlue dib;
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 50, 80, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(LineTo(dc, 10, 10), FALSE) << "what a Windows-metafile DC does not record fails";
  return CloseMetaFile(dc);
}

// Within a few levels a channel: the player filters a stretched DIB.
bool Near(COLORREF got, COLORREF expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((got >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 8) return false;
  return true;
}

std::vector<uint8_t> BitsOf(HMETAFILE picture) {
  std::vector<uint8_t> bytes(GetMetaFileBitsEx(picture, 0, nullptr));
  EXPECT_EQ(GetMetaFileBitsEx(picture, static_cast<UINT>(bytes.size()), bytes.data()), bytes.size());
  return bytes;
}

TEST(MetafileDc, RecordsWhatThePictureDrawingDraws) {
  HMETAFILE picture = RecordPicture();
  ASSERT_NE(picture, nullptr);
  const std::vector<uint8_t> bytes = BitsOf(picture);
  ks::WmfFile wmf;
  std::string error;
  ASSERT_TRUE(ks::ReadWmfRecords(bytes, wmf, error)) << error;
  std::vector<uint16_t> functions;
  for (const auto& r : wmf.records) functions.push_back(r.function);
  EXPECT_EQ(functions, (std::vector<uint16_t>{0x0103, 0x020B, 0x020C, 0x02FC, 0x012D, 0x02FA, 0x012D, 0x041B, 0x01F0,
                                               0x01F0, 0x0F43}));
  ks::WmfPictureBox box;
  ASSERT_TRUE(ks::FindWmfPictureBox(wmf, box, error)) << error;
  EXPECT_EQ(box.width, 100);
  EXPECT_EQ(box.height, 80);
  // Played where it was drawn: green on the right, the DIB upright on the left.
  HDC target = CreateCompatibleDC(nullptr);
  HBITMAP pixels = CreateCompatibleBitmap(target, 100, 80);
  HGDIOBJ old = SelectObject(target, pixels);
  PatBlt(target, 0, 0, 100, 80, WHITENESS);
  ASSERT_TRUE(PlayMetaFile(target, picture));
  EXPECT_TRUE(Near(GetPixel(target, 75, 40), RGB(0, 160, 0))) << GetPixel(target, 75, 40);
  EXPECT_TRUE(Near(GetPixel(target, 25, 20), RGB(255, 0, 0))) << GetPixel(target, 25, 20);
  EXPECT_TRUE(Near(GetPixel(target, 25, 60), RGB(0, 0, 255))) << GetPixel(target, 25, 60);
  SelectObject(target, old);
  DeleteObject(pixels);
  DeleteDC(target);
  // The bytes make the same picture again; a placeable header is no handle's.
  HMETAFILE again = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(BitsOf(again), bytes);
  std::vector<uint8_t> placeable = {0xD7, 0xCD, 0xC6, 0x9A};
  placeable.insert(placeable.end(), bytes.begin(), bytes.end());
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(placeable.size()), placeable.data()), nullptr);
  EXPECT_EQ(SetMetaFileBitsEx(3, bytes.data()), nullptr);
  EXPECT_TRUE(DeleteMetaFile(again));
  EXPECT_TRUE(DeleteMetaFile(picture));
  EXPECT_FALSE(DeleteMetaFile(picture));
  EXPECT_EQ(GetMetaFileBitsEx(picture, 0, nullptr), 0u);
}

TEST(MetafileDc, ANamedPictureIsWrittenWhole) {
  ks::testing::ScratchFolder dir;
  HMETAFILE picture = RecordPicture(dir.Wide("picture.wmf").c_str());
  ASSERT_NE(picture, nullptr);
  std::string file;
  ASSERT_TRUE(ks::ReadWholeFile(dir.File("picture.wmf"), file));
  const std::vector<uint8_t> bytes = BitsOf(picture);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), bytes);
  EXPECT_EQ(bytes[0], 2) << "a disk metafile's type";
  DeleteMetaFile(picture);
}

TEST(MetafileDc, DcsWithPixelsMapOneToOne) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP pixels = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(dc, pixels);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(SetWindowOrgEx(dc, 0, 0, nullptr));
  EXPECT_FALSE(SetWindowOrgEx(dc, 5, 0, nullptr));
  EXPECT_FALSE(SetWindowExtEx(dc, 100, 100, nullptr));
  // A bottom-up DIB's rows: its source y counts from the bottom.
  RedOverBlue dib;
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(GetPixel(dc, 4, 1) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 6) & 0xFFFFFF, RGB(0, 0, 255));
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 2, 1, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(GetPixel(dc, 4, 1) & 0xFFFFFF, RGB(0, 0, 255)) << "the bottom row alone";
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, PATCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 2, 2, nullptr, &dib.info, DIB_RGB_COLORS, SRCCOPY), 0);
  SelectObject(dc, old);
  DeleteObject(pixels);
  DeleteDC(dc);
  EXPECT_EQ(CloseMetaFile(nullptr), nullptr);
}

}  // namespace
