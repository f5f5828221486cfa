// The background picture: a JPEG named by the Background text, decoded
// with its top row last in the buffer and drawn behind the scene; names
// that are not read, a greyscale picture, a damaged one.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/gdiplus/image.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "viewer3d/src/saving/ox_background_jpeg.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// A JPEG of w x h: red in its top half, blue in its bottom half (grey
// levels for a greyscale one).
bool WriteBackgroundJpeg(const std::string& path, int w, int h, bool grey) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
  while (info.next_scanline < info.image_height) {
    const bool top = info.next_scanline < static_cast<JDIMENSION>(h / 2);
    for (int x = 0; x < w; ++x) {
      if (grey) {
        row[x] = top ? 200 : 40;
      } else {
        row[3 * x] = top ? 230 : 10, row[3 * x + 1] = 10, row[3 * x + 2] = top ? 10 : 230;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

class OrbisBackground : public OrbisFixture {
 protected:
  OrbisBackground() { prepare = PlainDisplay; }
  ks::testing::ScratchFolder dir;
};

TEST(OrbisBackgroundJpeg, RowsComeBottomUpWithASpareRowAndGreyIsRefused) {
  ks::testing::ScratchFolder dir;
  ASSERT_TRUE(WriteBackgroundJpeg(dir.File("a.jpg"), 64, 48, false));
  int w = 0, h = 0;
  std::unique_ptr<BYTE[]> rgb = OX_DecodeBackgroundJpeg(dir.File("a.jpg"), &w, &h, nullptr);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  const BYTE* top = rgb.get() + 47 * 64 * 3;  // row h - 1 is the picture's top
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 50);
  EXPECT_GT(rgb[2], 200) << "row 0 is the bottom (blue)";
  EXPECT_EQ(rgb[48 * 64 * 3 + 5], 0) << "the spare row stays zero";

  ASSERT_TRUE(WriteBackgroundJpeg(dir.File("g.jpg"), 16, 16, true));
  static int reports = 0;
  EXPECT_FALSE(OX_DecodeBackgroundJpeg(dir.File("g.jpg"), &w, &h, [](const std::string&) { ++reports; }));
  EXPECT_EQ(reports, 0) << "a greyscale picture is refused without a message";
  std::ofstream(dir.File("png.jpg"), std::ios::binary) << "\x89PNG\r\n\x1a\n not a jpeg at all";
  EXPECT_FALSE(OX_DecodeBackgroundJpeg(dir.File("png.jpg"), &w, &h, [](const std::string&) { ++reports; }));
  EXPECT_GE(reports, 1) << "the decoder's message is shown";
  EXPECT_FALSE(OX_DecodeBackgroundJpeg(dir.File("none.jpg"), &w, &h, nullptr));
}

TEST_F(OrbisBackground, ThePictureNamedBeforeALoadIsDrawnBehindTheScene) {
  ASSERT_TRUE(WriteBackgroundJpeg(dir.File("sky.jpg"), 64, 48, false));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = Start(u"errorevent:on", RECT{0, 0, 200, 160});
  // Relative to the document, with colour numbers after a blank.
  control->SetBackgroundText(u"sky.jpg 1 2 3");
  LONG result = -1;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
  ASSERT_GE(result, 0);
  ASSERT_TRUE(control->SaveFrameImage(ks::ToUtf16(dir.File("frame.bmp"))));
  std::unique_ptr<Gdiplus::Image> frame(Gdiplus::Image::FromFile(ks::ToUtf16(dir.File("frame.bmp")).c_str()));
  ASSERT_TRUE(frame);
  // Beside the box, the picture's red upper and blue lower half show; the text's colour
  // (1 2 3) is the solid background around it.
  int red = 0, blue = 0;
  const size_t count = static_cast<size_t>(frame->GetWidth()) * frame->GetHeight();
  for (size_t i = 0; i < count; ++i) {
    const Gdiplus::ARGB p = frame->Pixels()[i];
    const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    red += r > 150 && g < 80 && b < 80;
    blue += b > 150 && r < 80 && g < 80;
  }
  EXPECT_GT(red, 5) << "the box covers most of the picture";
  EXPECT_GT(blue, 5);
  const Gdiplus::ARGB corner = frame->Pixels()[0];
  EXPECT_LT((corner >> 16) & 0xFF, 20u) << std::hex << corner;
}

TEST_F(OrbisBackground, NamesThatAreNotReadGiveFalse) {
  ASSERT_TRUE(WriteBackgroundJpeg(dir.File("a.jpg"), 8, 8, false));
  ASSERT_TRUE(WriteBackgroundJpeg(dir.File("b.JPG"), 8, 8, false));
  Orbis* control = Start();
  ks::ui::ModalScript script;
  EXPECT_TRUE(control->LoadBackgroundPicture(u"file://" + dir.Wide("a.jpg")));
  EXPECT_FALSE(control->LoadBackgroundPicture(dir.Wide("b.JPG"))) << "the .jpg test is exact";
  EXPECT_FALSE(control->LoadBackgroundPicture(u"http://example.com/a.jpg")) << "no downloads yet";
  std::ofstream(dir.File("c.jpg"), std::ios::binary) << "\xFF\xD8\xFF";
  EXPECT_FALSE(control->LoadBackgroundPicture(dir.Wide("c.jpg")));
  // The decoder's warning and its fatal error, each in its own box.
  ASSERT_FALSE(script.MessageBoxes().empty());
  for (const auto& box : script.MessageBoxes()) EXPECT_EQ(box.caption, u"JPEG ERROR");
}

}  // namespace
