/*
 * Checks how a colour is stored, scaled, blended and turned into a contrasting or shaded partner.
 * Results pass through ExpectColor, which compares the three components within 1e-6. The table
 * test feeds one input to both SetContrast and SetShade, since both pick their direction by the
 * same darkness test.
 */
#include "viewer3d/gl/gl_color.h"

#include <gtest/gtest.h>

namespace {

void ExpectColor(const GL_Color& c, float r, float g, float b) {
  EXPECT_NEAR(c.Red(), r, 1e-6);
  EXPECT_NEAR(c.Green(), g, 1e-6);
  EXPECT_NEAR(c.Blue(), b, 1e-6);
}

TEST(GLColor, CapsAtOneAndKeepsNegatives) {
  ExpectColor(GL_Color(1.5f, 0.5f, -0.2f), 1.0f, 0.5f, -0.2f);
  GL_Color c;
  c.Set(2.0f, 1.0f, 0.25f);
  ExpectColor(c, 1.0f, 1.0f, 0.25f);
  // Scaling caps too: 0.8 x 1.4 = 1.12 is stored as 1.
  ExpectColor(GL_Color(0.5f, 0.8f, 1.0f).Scale(1.4f), 0.7f, 1.0f, 1.0f);
}

// Dark inputs expect white contrast and a shade 0.3 lighter, others black and 0.3 darker. For red
// 0.9, 0.9 + 0.3 = 1.2 stops at 0.95.
TEST(GLColor, ContrastAndShadeFollowTheDarknessTest) {
  struct Case {
    GL_Color in;
    GL_Color contrast;
    GL_Color shade;
  } cases[] = {
      // (0.5 + 0.5) x 0.4 + 0.1 = 0.5 < 0.7: dark.
      {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0.8f, 0.8f, 0.8f}},
      {{1, 1, 1}, {0, 0, 0}, {0.7f, 0.7f, 0.7f}},
      {{0.9f, 0.1f, 0.1f}, {1, 1, 1}, {0.95f, 0.4f, 0.4f}},
      {{1, 1, 0.9f}, {0, 0, 0}, {0.7f, 0.7f, 0.6f}},
      // Exactly 0.7 is not dark; lightening stops at 0.95, darkening at 0.05.
      {{0.875f, 0.875f, 0.0f}, {0, 0, 0}, {0.575f, 0.575f, 0.05f}},
      {{0.0f, 0.0f, 0.0f}, {1, 1, 1}, {0.3f, 0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    GL_Color contrast, shade;
    contrast.SetContrast(c.in);
    shade.SetShade(c.in);
    SCOPED_TRACE(testing::Message() << c.in.Red() << "," << c.in.Green() << "," << c.in.Blue());
    ExpectColor(contrast, c.contrast.Red(), c.contrast.Green(), c.contrast.Blue());
    ExpectColor(shade, c.shade.Red(), c.shade.Green(), c.shade.Blue());
  }
}

TEST(GLColor, BlendMixesPerComponent) {
  // The weight belongs to the second colour: 0.25 x 0.5 = 0.125 for green.
  ExpectColor(GL_Color::Blend(GL_Color(0, 0, 0), GL_Color(1, 0.5f, 0), 0.25), 0.25f, 0.125f, 0.0f);
}

}  // namespace
