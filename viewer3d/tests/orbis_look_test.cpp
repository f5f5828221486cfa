// The build, font, colour and reference-frame members, and the watermark
// read from JPEG and PNG files and drawn by the real renderer over the
// frame (at 90 % of the view, its alpha a quarter of the picture's).
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tempfile.h"
#include "platform/com/dispatch.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "testing/dib_pixels.h"
#include "testing/scratch_folder.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

using orbis_test::OrbisInputFixture;

// An RGBA PNG of one colour.
void LookTestWritePng(const std::string& path, int w, int h, const uint8_t (&rgba)[4], bool alpha = true) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // An ASSERT_ macro needs a function that returns void, and a failure leaves only this helper:
  // the calling test runs on.
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  const size_t channels = alpha ? 4 : 3;
  png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(w) * channels);
  // Without alpha the stride is three, so the fourth byte of `rgba` is never written: {0, 0, 240,
  // 0} gives 0, 0, 240, 0, 0, 240 and so on.
  for (size_t i = 0; i < row.size(); ++i) row[i] = rgba[i % channels];
  for (int y = 0; y < h; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// A grey-scale JPEG of one level.
void LookTestWriteGreyJpeg(const std::string& path, int w, int h, uint8_t level) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it, and `err` must live as long as `c`.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  // Quality 100 keeps the decoded grey close to `level`, which the caller uses both as colour and
  // as alpha.
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w), level);
  // jpeg_write_scanlines advances next_scanline itself. Every row must be written before
  // jpeg_finish_compress, which treats a short picture as an error.
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// The temporary folder's watermark copies.
std::vector<std::string> LookTestWatermarkFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ks::TempFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("wm", 0) == 0) names.push_back(name);
  }
  // directory_iterator promises no order, so the names are sorted to let two listings be compared
  // with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// The pixel tests take the frame's colour before a watermark is loaded, compute the expected mix
// with Blend and compare it with the frame painted afterwards. The scratch folder holds the source
// pictures, apart from the temporary folder where the control keeps its copy.
class OrbisLook : public OrbisInputFixture {
 protected:
  Orbis* StartPlain() {
    Orbis* control = StartInput(u"buttonlogo:off");
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    return control;
  }
  // The middle of the freshly painted frame.
  Bgr PaintedMiddle(Orbis* control) {
    control->RequestFullRedraw();
    // RDW_UPDATENOW has the window painted before the call returns, so GetPixel below reads the
    // new frame and not the previous one.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, 200, 150);
    ReleaseDC(window_, dc);
    return {GetBValue(c), GetGValue(c), GetRValue(c)};
  }
  // The background under a watermark pixel of colour `rgb` and alpha `alpha`.
  static Bgr Blend(const Bgr& under, const int (&rgb)[3], int alpha) {
    // Alpha 200 gives 200 / 255 * 0.25, about 0.196. Over a background of 100, a grey of 200 then
    // becomes 80.4 + 39.2, rounded to 120.
    const double a = alpha / 255.0 * 0.25;
    auto mix = [&](int below, int over) { return int(below * (1 - a) + over * a + 0.5); };
    // `rgb` is in red, green, blue order but Bgr starts with blue, hence the reversed indices.
    return {mix(under.b, rgb[2]), mix(under.g, rgb[1]), mix(under.r, rgb[0])};
  }
  // True means only that the call returned S_OK. The tests below get it for a missing file and an
  // oversized picture as well, so whether the watermark changed has to be read from the pixels or
  // the copy.
  bool Load(Orbis* control, const std::string& path) {
    return control->LoadWatermarkImage(ks::Bstr(ks::ToUtf16(path))) == S_OK;
  }

  ks::testing::ScratchFolder folder_;
};

TEST_F(OrbisLook, PlainMembers) {
  Orbis* control = StartInput(u"mkfontface:Courier");
  LONG build = 0;
  EXPECT_EQ(control->GetBuild(&build), S_OK);
  EXPECT_EQ(build, 1347);
  ks::Bstr folder;
  EXPECT_EQ(control->get_WorkingFolder(folder.Out()), S_OK);
  EXPECT_EQ(ks::BstrView(folder.Get()), u"") << "the host set none";
  float r = 0, g = 0, b = 0;
  control->GetMarkupFontColor(&r, &g, &b);
  EXPECT_EQ((std::vector<float>{r, g, b}), (std::vector<float>{1, 1, 1}));
  control->GetMarkupLabelColor(&r, &g, &b);
  EXPECT_FLOAT_EQ(r, 51 / 255.0f);
  EXPECT_FLOAT_EQ(b, 153 / 255.0f);
  control->GetBackgroundBottomColor(&r, &g, &b);
  EXPECT_FLOAT_EQ(g, control->BottomColor().Green());
  EXPECT_EQ(control->SetReferenceFrame(3), S_OK);
  SHORT frame = 0;
  // Read back from the renderer, not the control, which shows that the control passed the frame
  // on.
  control->Renderer()->GetReferenceFrame(&frame);
  EXPECT_EQ(frame, 3);
  EXPECT_EQ(control->ResetReferenceFrame(), S_OK);
}

TEST_F(OrbisLook, TheMarkupFontFaceIsANewStringForTheCallerToFree) {
  Orbis* control = StartInput(u"mkfontface:Courier;mkfontstyle:bold");
  // The second round would find a freed string if the first had been handed the control's own
  // text.
  for (int i = 0; i < 2; ++i) {
    BSTR face = nullptr;
    // The flags start at -1, a value neither check accepts, so an out parameter left unwritten
    // fails the test.
    LONG height = 0, bold = -1, italic = -1;
    ASSERT_EQ(control->GetMarkupFontProperties(&face, &height, &bold, &italic), S_OK);
    EXPECT_EQ(ks::BstrView(face), control->Style().markupFontFace);
    EXPECT_FALSE(ks::BstrView(face).empty());
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(italic, 0);
    SysFreeString(face);  // as a late-bound caller does; the control's own text stays
  }
  EXPECT_EQ(ks::WToUpper(control->Style().markupFontFace), u"COURIER");
  // Late-bound the caller owns every string it gets back and frees it.
  IOrbis* late = control;
  ks::wstring name = u"GetMarkupFontProperties";
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(late->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  for (int i = 0; i < 2; ++i) {
    BSTR face = nullptr;
    LONG height = 0, bold = 0, italic = 0;
    VARIANT args[4];
    // DISPPARAMS holds its arguments last to first: args[3] is the method's first parameter, the
    // face, and args[0] its last, italic. Each is VT_BYREF, so Invoke writes straight into the
    // locals.
    args[3].vt = VT_BSTR | VT_BYREF, args[3].pbstrVal = &face;
    args[2].vt = VT_I4 | VT_BYREF, args[2].plVal = &height;
    args[1].vt = VT_I4 | VT_BYREF, args[1].plVal = &bold;
    args[0].vt = VT_I4 | VT_BYREF, args[0].plVal = &italic;
    DISPPARAMS params{args, nullptr, 4, 0};
    ASSERT_EQ(late->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(ks::WToUpper(ks::BstrView(face)), u"COURIER");
    EXPECT_EQ(bold, 1);
    SysFreeString(face);
  }
}

TEST_F(OrbisLook, AGreyJpegsAlphaIsItsBrightnessAPngKeepsItsOwn) {
  Orbis* control = StartPlain();
  // Taken before any watermark is loaded; every Blend below starts from this colour, so it can't
  // move further down.
  const Bgr under = PaintedMiddle(control);
  const std::string jpeg = folder_.path() + "/grey.jpg";
  LookTestWriteGreyJpeg(jpeg, 16, 16, 200);
  ASSERT_TRUE(Load(control, jpeg));
  EXPECT_TRUE(Near(PaintedMiddle(control), Blend(under, {200, 200, 200}, 200), 3));

  const std::string png = folder_.path() + "/red.png";
  LookTestWritePng(png, 16, 16, {255, 0, 0, 128});
  ASSERT_TRUE(Load(control, png));
  const Bgr red = PaintedMiddle(control);
  // The file's alpha of 128 gives red a share of about 0.125. Its brightness, 255 / 3 = 85, would
  // give only about 0.083.
  EXPECT_TRUE(Near(red, Blend(under, {255, 0, 0}, 128), 3)) << "not the brightness 85";

  // A missing file and a picture too large keep the watermark shown.
  ASSERT_TRUE(Load(control, folder_.path() + "/missing.png"));
  EXPECT_TRUE(Near(PaintedMiddle(control), red, 1));
  const std::string wide = folder_.path() + "/wide.png";
  // One row high, so it is the width alone that makes this picture too large. It is opaque blue,
  // which would visibly shift the pixel if it were shown.
  LookTestWritePng(wide, 16385, 1, {0, 0, 255, 255});
  ASSERT_TRUE(Load(control, wide));
  EXPECT_TRUE(Near(PaintedMiddle(control), red, 1));

  // A PNG without alpha is read as the JPEG is: its brightness is its alpha.
  const std::string opaque = folder_.path() + "/blue.png";
  LookTestWritePng(opaque, 16, 16, {0, 0, 240, 0}, false);
  ASSERT_TRUE(Load(control, opaque));
  // The brightness is the mean of the channels, (0 + 0 + 240) / 3 = 80, so blue gets a share of
  // about 0.078.
  EXPECT_TRUE(Near(PaintedMiddle(control), Blend(under, {0, 0, 240}, 80), 3));
}

TEST_F(OrbisLook, OneCopyWithTheExtensionLivesUntilShutDown) {
  // The temporary folder may already hold names starting with "wm", so the test compares with this
  // listing instead of expecting none.
  const std::vector<std::string> before = LookTestWatermarkFiles();
  Orbis* control = StartPlain();
  const std::string png = folder_.path() + "/mark.png";
  LookTestWritePng(png, 4, 4, {0, 255, 0, 255});
  ASSERT_TRUE(Load(control, png));
  ASSERT_TRUE(Load(control, png));  // the copy of the first call goes
  // Kept as a string of its own, because the path is still needed once the control is gone.
  const std::string copy = ks::ToUtf8(control->WatermarkCopy());
  ASSERT_FALSE(copy.empty());
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(std::filesystem::path(copy).extension(), ".png");
  // replace_extension() without an argument strips the extension, leaving the same path without
  // ".png".
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy).replace_extension()))
      << "no empty file of the bare name";
  EXPECT_EQ(LookTestWatermarkFiles().size(), before.size() + 1);
  ASSERT_TRUE(Load(control, folder_.path() + "/missing.jpg"));
  EXPECT_TRUE(std::filesystem::exists(copy)) << "a failed copy changes nothing";
  // The site is detached and released before the control's reference is dropped. `control` must
  // not be used after controls_ is cleared; only `copy` and `before` are.
  sites_.at(0)->Detach();
  sites_.clear();
  controls_.clear();  // the last reference: the control shuts down
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(LookTestWatermarkFiles(), before);
}

}  // namespace
