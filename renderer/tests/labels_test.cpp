/*
 * Checks labels at two levels: plain pixel arithmetic for snapping and border widths, then whole
 * labels drawn through the renderer and read back as pixels. The drawing tests put each label
 * between BeginDrawLabel and EndDrawLabel within one frame, and look at the pixels only after End.
 */
#include <vector>

#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/tests/overlay_fixture.h"
#include "viewer3d/gl/gl_text_label.h"

namespace {

TEST(OverlayGeometry, LabelsSnapToWholePixels) {
  struct Case {
    double value, snapped;
  };
  // Halves go up, as with floor(v + 0.5): -0.5 gives 0, while -0.51 gives floor(-0.01) = -1.
  for (const Case& c : {Case{10.5, 11}, Case{10.49, 10}, Case{10.0, 10}, Case{-0.5, 0}, Case{-0.51, -1}})
    EXPECT_EQ(ksg::SnapToPixel(c.value), c.snapped) << c.value;
}

TEST(OverlayGeometry, BorderWidths) {
  struct Case {
    int width, inset;
    float lineWidth;
  };
  // The inset is half the width rounded up and the line is one wider than the border, so width 3
  // gives 2 and 4. Width 0 still has a line of 1.
  for (const Case& c : {Case{3, 2, 4}, Case{0, 0, 1}, Case{4, 2, 5}, Case{1, 1, 2}}) {
    const ksg::BorderGeometry border = ksg::ViewportBorder(c.width);
    EXPECT_EQ(border.inset, c.inset) << c.width;
    EXPECT_EQ(border.lineWidth, c.lineWidth) << c.width;
  }
}

// A text label that counts how often it renders its text.
class CountingLabel : public GL_TextLabel {
 public:
  using GL_TextLabel::GL_TextLabel;
  // Hands on to the base after counting, so the label still gets its pixels.
  void RenderText() override {
    ++renders;
    GL_TextLabel::RenderText();
  }
  int renders = 0;
};

using Labels = OverlayFixture;

TEST_F(Labels, BitmapLabelKeepsItsPlaceWhenPartlyLeftOfTheWindow) {
  ASSERT_TRUE(initialized);
  // A 20 x 10 green picture whose left half lies left of the window.
  std::vector<BYTE> green(20 * 10 * 4);
  // Byte 1 of a four-byte pixel is green in RGBA and BGRA order alike.
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  GL_BitmapLabel label(nullptr, 0, 0, 0.6f);
  label.SetBitmap(green.data(), 20, 10);
  label.SetAnchored(false);
  label.SetAnchor(GP_Point<double>(-13.4, 20, 0));
  Begin();
  renderer->BeginDrawLabel();
  renderer->DrawBitmapLabel(Of(&label), 1.0f);
  renderer->EndDrawLabel();
  End();
  // Snapped to x = -13; the picture starts at x + 3 = -10 and ends at 9, rows y + 2 .. y + 11.
  EXPECT_EQ(label.GetWindowPosition().x, -13);
  const Box ink = LitBox(1);
  ASSERT_FALSE(ink.Empty());
  // OpenGL drops a whole picture whose raster position is clipped, so the ten visible columns, 0
  // to 9, show that this was avoided.
  EXPECT_EQ(ink.x0, 0);
  EXPECT_EQ(ink.x1, 9);
  EXPECT_EQ(ink.y0, 22);
  EXPECT_EQ(ink.y1, 31);
  EXPECT_GT(Channel(12, 25, 0), 60) << "the blue box fill beside the picture";
}

TEST_F(Labels, TextLabelRendersItsTextOnceAndSelectedLabelsGetARedBorder) {
  ASSERT_TRUE(initialized);
  CountingLabel label(nullptr, u"Arial", 14, false, false, GL_Color(1, 1, 1), GL_Color(0, 0, 0.5f));
  label.SetText(u"12.5 mm");
  label.SetAnchor(GP_Point<double>(-5, 0, 0));  // pixel (40, 40)
  label.SetHighlighted(true);
  // The label does not change between the two frames, so the second must reuse the pixels of the
  // first.
  for (int frame = 0; frame < 2; ++frame) {
    Begin();
    renderer->BeginDrawLabel();
    renderer->DrawTextLabel(Of(&label), 1.0f);
    renderer->EndDrawLabel();
    End();
  }
  EXPECT_EQ(label.renders, 1);
  ASSERT_NE(label.GetPixels(), nullptr);
  const GP_Point<double>& at = label.GetWindowPosition();
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 40);
  // The red top-left edge at x - 2.
  const int left = static_cast<int>(at.x) - 2;
  // The edge may fall a column to either side, so columns 37, 38 and 39 are probed.
  EXPECT_TRUE(Lit(left, 45, 2) || Lit(left - 1, 45, 2) || Lit(left + 1, 45, 2));
}

TEST_F(Labels, LabelWithoutPixelsDrawsItsFrameOnly) {
  ASSERT_TRUE(initialized);
  GL_BitmapLabel label(nullptr, 0, 1, 0);
  label.SetAnchored(false);
  label.SetAnchor(GP_Point<double>(50, 30, 0));
  label.SetBoxWidth(20);
  label.SetBoxHeight(18);
  label.SetFlags(GL_Label::kCornerMarkFlag);
  GLint depth = 0;
  Begin();
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  renderer->BeginDrawLabel();
  renderer->DrawBitmapLabel(Of(&label), 1.0f);
  renderer->EndDrawLabel();
  GLint after = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
  // An unmatched attribute push would carry label state into later drawing and in time overflow
  // the stack.
  EXPECT_EQ(after, depth);
  End();
  // The green fill spans (X - 2, Y - 1) .. (X + W + 2, Y + H + 1).
  EXPECT_GT(Channel(60, 40, 1), 200);
  // Red tells the green fill from the yellow mark: low here, high at the corner.
  EXPECT_LT(Channel(60, 40, 2), 50);
  EXPECT_GT(Channel(71, 29, 2), 200) << "the yellow corner mark at the lower right";
}

}  // namespace
