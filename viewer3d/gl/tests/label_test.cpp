/*
 * Checks the labels drawn over the 3D view and the images used as their icons. A label combines a
 * pixel box, a frame and colours; bitmap and text labels size that box from their pixels, and a
 * text label renders its pixels itself when its text is set. The label scale and the bitmap loader
 * are shared by the whole module, so tests that set them also undo it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "viewer3d/gl/gl_bitmap_label.h"
#include "viewer3d/gl/gl_image.h"
#include "viewer3d/gl/gl_label.h"
#include "viewer3d/gl/gl_text_label.h"

namespace {

// The handle is made from a plain number and names no real device context. Tests that use it cover
// what a label computes without drawing to a window.
HDC FakeContext() { return reinterpret_cast<HDC>(static_cast<intptr_t>(0x1234)); }

// Sets the label scale for one scope and resets it on leaving, even when an ASSERT ends the test
// early. Otherwise later tests would measure enlarged frames and fonts.
class LabelScale {
 public:
  explicit LabelScale(float scale) { GL_SetLabelScale(scale); }
  ~LabelScale() { GL_ResetLabelScale(); }
};

// The position is the corner with the smallest x and y, so the box covers 100 to 140 and 200 to
// 220. Mode bit 0x0001 asks for the inside and 0x0100 for the frame; the bits can be combined, and
// a point outside the box misses whatever the mode.
TEST(GLLabel, HitTestInsideAndOnTheFrame) {
  GL_Label label(FakeContext(), 0.5f, 0.5f, 0.5f);
  label.SetWindowPosition(GP_Point<double>(100, 200, 0));
  label.SetBoxWidth(40);
  label.SetBoxHeight(20);
  struct Case {
    int x, y, mode;
    bool hit;
  } cases[] = {
      {120, 210, 0x0001, true},   // centre, inside test
      {120, 210, 0x0100, false},  // centre is not on the frame
      {101, 210, 0x0100, true},   // left frame band (2 px at scale 1)
      {101, 210, 0x0001, false},  // ... which the inside test excludes
      {102, 210, 0x0001, false},  // inside test is strict: x0 + 2 < x
      {103, 210, 0x0001, true},
      {120, 219, 0x0100, true},   // top band (1 px)
      {140, 210, 0x0101, false},  // on the right edge itself: outside both
      {120, 210, 0x0000, false},  // mode 0 never hits
      {50, 50, 0xFFFF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(label.HitTest(c.x, c.y, c.mode), c.hit) << c.x << "," << c.y << " mode " << c.mode;
}

TEST(GLLabel, HitTestBandsGrowWithTheLabelScale) {
  const LabelScale scale(3.0f);
  GL_Label label(FakeContext(), 0.5f, 0.5f, 0.5f);
  label.SetWindowPosition(GP_Point<double>(0, 0, 0));
  label.SetBoxWidth(60);
  label.SetBoxHeight(30);
  // At scale 3 the side band is 2 x 3 = 6 pixels wide, so x = 5 lies on the frame and x = 7
  // inside.
  EXPECT_TRUE(label.HitTest(5, 15, 0x0100));
  EXPECT_FALSE(label.HitTest(5, 15, 0x0001));
  EXPECT_TRUE(label.HitTest(7, 15, 0x0001));
}

TEST(GLLabel, ColoursAndFrameStates) {
  GL_Label label(FakeContext(), 0.5f, 0.8f, 0.2f);
  const GL_Color& light = label.GetLightColor();
  const GL_Color& dark = label.GetDarkColor();
  // The light colour is the fill x 1.4 and the dark one the fill x 0.6. For green, 0.8 x 1.4 =
  // 1.12 is capped at 1 and 0.8 x 0.6 = 0.48.
  EXPECT_NEAR(light.Red(), 0.7, 1e-6);
  EXPECT_EQ(light.Green(), 1.0f) << "capped";
  EXPECT_NEAR(light.Blue(), 0.28, 1e-6);
  EXPECT_NEAR(dark.Red(), 0.3, 1e-6);
  EXPECT_NEAR(dark.Green(), 0.48, 1e-6);
  EXPECT_NEAR(dark.Blue(), 0.12, 1e-6);
  // The current colours are derived from the raised and highlighted flags here, so the call is
  // repeated after each flag change and before the getters are read.
  label.UpdateColors();
  EXPECT_EQ(label.GetCurrentTopLeft(), label.GetLightColor());
  EXPECT_EQ(label.GetCurrentBottomRight(), label.GetDarkColor());
  label.SetRaised(false);
  label.UpdateColors();
  EXPECT_EQ(label.GetCurrentTopLeft(), label.GetDarkColor());
  label.SetHighlighted(true);
  label.UpdateColors();
  // Highlighting wins over the raised state and paints both frame edges red, while the fill stays
  // as it was.
  EXPECT_EQ(label.GetCurrentTopLeft(), GL_Color(1, 0, 0));
  EXPECT_EQ(label.GetCurrentBottomRight(), GL_Color(1, 0, 0));
  EXPECT_EQ(label.GetCurrentFill(), GL_Color(0.5f, 0.8f, 0.2f));
  label.SetBoxHeight(5);
  // 18 is the smallest box height; lower values are raised to it.
  EXPECT_EQ(label.GetBoxHeight(), 18);
  EXPECT_EQ(label.GetContext(), FakeContext());
}

TEST(GLBitmapLabel, BoxFitsThePixels) {
  GL_BitmapLabel label(FakeContext(), 1, 1, 1);
  const std::vector<BYTE> pixels(40 * 12 * 4, 7);
  label.SetBitmap(pixels.data(), 40, 12);
  // The frame adds 2 pixels on each side and 1 at top and bottom: 40 + 4 = 44, while 12 + 2 = 14
  // is raised to the minimum of 18.
  EXPECT_EQ(label.GetBoxWidth(), 44);
  EXPECT_EQ(label.GetBoxHeight(), 18);
  {
    const LabelScale scale(2.0f);
    // The frame doubles with the scale: 20 + 8 = 28 and 24 + 4 = 28. The minimum height does not,
    // or the result would be 36. The same buffer can be reused because 20 x 24 and 40 x 12 are
    // both 480 pixels.
    label.SetBitmap(pixels.data(), 20, 24);
    EXPECT_EQ(label.GetBoxWidth(), 28);
    EXPECT_EQ(label.GetBoxHeight(), 28);
  }
  ASSERT_NE(label.GetPixels(), nullptr);
  EXPECT_EQ(label.GetPixels()[0], 7);
  label.FreeBitmap();
  EXPECT_EQ(label.GetPixels(), nullptr);
  label.SetBitmap(nullptr, 10, 10);
  EXPECT_EQ(label.GetPixels(), nullptr);
}

TEST(GLTextLabel, LongTextsAreCutWithAnEllipsisLine) {
  GL_TextLabel label(FakeContext());
  // One character over the limit of 180. The cut text keeps 180 characters and gains a line with
  // the ellipsis, so it ends up longer than the limit; a text of exactly 180 is left alone.
  const std::u16string text(181, u'a');
  label.SetText(text.c_str());
  EXPECT_EQ(label.GetText(), std::u16string(180, u'a') + u"\r\n(\u2026)");
  const std::u16string exact(180, u'b');
  label.SetText(exact.c_str());
  EXPECT_EQ(label.GetText(), exact);
}

TEST(GLTextLabel, RendersTextOnTheFillColour) {
  const GL_Color fill(1, 1, 1), ink(0, 0, 0);
  GL_TextLabel label(FakeContext(), u"Arial", 14, false, false, ink, fill);
  EXPECT_EQ(label.GetPixels(), nullptr);
  label.SetText(u"Distance");
  ASSERT_NE(label.GetPixels(), nullptr);
  const int w = label.GetPixelWidth(), h = label.GetPixelHeight();
  // The bitmap width is a multiple of 8.
  EXPECT_EQ(w % 8, 0);
  EXPECT_EQ(label.GetBoxWidth(), w + 4);
  EXPECT_EQ(label.GetBoxHeight(), std::max(h + 2, 18));
  int dark = 0, opaque = 0;
  for (int i = 0; i < w * h; ++i) {
    const BYTE* p = label.GetPixels() + i * 4;
    // With black ink on a white fill, one channel is enough to tell ink from background. The
    // bounds are loose because the exact glyph pixels depend on the font.
    dark += p[0] < 128;
    opaque += p[3] == 255;
  }
  EXPECT_GT(dark, 10) << "ink drawn";
  EXPECT_LT(dark, w * h / 2) << "on a white fill";
  EXPECT_EQ(opaque, w * h);

  label.SetSecondLine(u"12.50 mm");
  EXPECT_TRUE(label.HasSecondLine());
  EXPECT_GT(label.GetPixelHeight(), h) << "two lines are taller";
  WCHAR buffer[6];
  label.GetSecondLine(buffer, 6);
  // The buffer size includes the terminator, so 6 leaves room for five characters of the text.
  EXPECT_EQ(ks::WView(buffer), u"12.50");
  label.SetSecondLine(nullptr);
  EXPECT_FALSE(label.HasSecondLine());
  label.GetSecondLine(buffer, 6);
  // Without a second line the whole buffer is zeroed, not just its first character.
  for (WCHAR c : buffer) EXPECT_EQ(c, u'\0');

  const LabelScale scale(2.0f);
  // Setting the text again renders it at the new scale. The second line was removed above, so the
  // height compares fairly with h from the single-line rendering.
  label.SetText(u"Distance");
  EXPECT_GT(label.GetPixelHeight(), h * 3 / 2) << "the label scale enlarges the font";
  EXPECT_EQ(label.GetFont().lfHeight, 14) << "the font itself keeps its height";
}

TEST(GLTextLabel, FontAndUnderline) {
  GL_TextLabel label(FakeContext());
  EXPECT_EQ(label.GetFont().lfHeight, 14);
  EXPECT_EQ(label.GetFont().lfWeight, 500);
  EXPECT_EQ(ks::WView(label.GetFont().lfFaceName), u"Arial");
  label.SetUnderline(true);
  EXPECT_EQ(label.GetFont().lfUnderline, 1);
  LOGFONTW font = label.GetFont();
  font.lfUnderline = 0;
  font.lfWeight = 700;
  label.SetFont(font);
  // SetFont takes over the other fields, such as the weight, but the underline stays under the
  // control of SetUnderline.
  EXPECT_EQ(label.GetFont().lfUnderline, 1) << "the underline flag wins";
  EXPECT_EQ(label.GetFont().lfWeight, 700);
  label.SetText(u"");
  EXPECT_EQ(label.GetPixels(), nullptr) << "an empty text renders nothing";
}

// Below full opacity, strongly red pixels turn transparent. Plain alpha is 0.5 x 255 = 127; the
// expected values fit a fade of 127 x (200 - r) / 50 for red between 150 and 200, so 180 gives 50
// and 151 gives 124. Red 210 gives 0, but green 190 or an opacity of 1 switches the key off.
TEST(GLImage, AlphaFromOpacityAndColourKey) {
  struct Case {
    BYTE r, g, b;
    float opacity;
    BYTE alpha;
  } cases[] = {
      {210, 100, 100, 0.5f, 0}, {180, 100, 100, 0.5f, 50}, {100, 100, 100, 0.5f, 127},
      {210, 100, 100, 1.0f, 255}, {210, 190, 100, 0.5f, 127}, {151, 179, 179, 0.5f, 124},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GL_Image::PixelAlpha(c.r, c.g, c.b, c.opacity), c.alpha)
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << " at " << c.opacity;
}

TEST(GLImage, ConvertsPaddedBgrRowsToRgba) {
  GL_Bitmap bitmap;
  bitmap.width = 2;
  bitmap.height = 2;
  bitmap.bitsPerPixel = 24;
  // Rows of 6 bytes padded to 8: blue, green, red per pixel.
  bitmap.bits = {1, 2, 3, 4, 5, 6, 0, 0, 210, 100, 100, 9, 9, 9, 0, 0};
  GL_Image image;
  EXPECT_FALSE(image.IsReady());
  image.SetFromBitmap(bitmap, 0.5f);
  ASSERT_TRUE(image.IsReady());
  EXPECT_EQ(image.GetBytesPerPixel(), 4);
  EXPECT_EQ(image.GetDataSize(), 12);
  const BYTE expected[] = {3, 2, 1, 127, 6, 5, 4, 127, 100, 100, 210, 127, 9, 9, 9, 127};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(image.GetPixels()[i], expected[i]) << i;

  // Two rows of 8 bytes need 16. A failed conversion also clears the ready state left by the
  // successful one before.
  bitmap.bits.resize(10);  // truncated: no read past the end
  image.SetFromBitmap(bitmap, 0.5f);
  EXPECT_FALSE(image.IsReady());
  bitmap.bits.resize(16);
  bitmap.bitsPerPixel = 8;
  image.SetFromBitmap(bitmap, 0.5f);
  EXPECT_FALSE(image.IsReady());
}

TEST(GLImage, ResourceImagesComeThroughTheLoader) {
  GL_Image none(101, nullptr, 1.0f);
  EXPECT_FALSE(none.IsReady()) << "no loader installed";
  std::u16string askedModule;
  // The loader leaves bitsPerPixel alone, so the image relies on the default of GL_Bitmap. A null
  // module name reaches it as the default library name checked below.
  GL_SetBitmapLoader([&](int id, const WCHAR* module, GL_Bitmap& bitmap) {
    askedModule = ks::WView(module);
    if (id != 101) return false;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.bits = {10, 20, 30, 0};
    return true;
  });
  GL_Image icon(101, nullptr, 1.0f);
  EXPECT_EQ(askedModule, u"Orbis3D.dll");
  ASSERT_TRUE(icon.IsReady());
  EXPECT_EQ(icon.GetPixels()[0], 30);
  EXPECT_EQ(icon.GetPixels()[3], 255);
  GL_Label label(FakeContext(), 1, 1, 1);
  label.SetIcon(101, u"Other.dll");
  GL_Image* first = label.GetIcon();
  label.SetIcon(102, u"Other.dll");
  EXPECT_EQ(label.GetIcon(), first) << "the first icon stays";
  // The loader holds a reference to the local askedModule, so it has to be removed before that
  // string goes away.
  GL_SetBitmapLoader(nullptr);

  // The test does not free this array; the image is expected to take it over. Its size is 2 x 3
  // pixels x 3 bytes = 18.
  BYTE* rgb = new BYTE[2 * 3 * 3]();
  const GL_Image owned(rgb, 2, 3);
  EXPECT_TRUE(owned.IsReady());
  EXPECT_EQ(owned.GetBytesPerPixel(), 3);
  EXPECT_EQ(owned.GetDataSize(), 18);
}

}  // namespace
