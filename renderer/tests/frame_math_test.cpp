#include <gtest/gtest.h>

#include <cmath>

#include "renderer/src/frames/background.h"
#include "renderer/src/frames/camera_view.h"
#include "renderer/src/frames/clip_range.h"

namespace {

// The clip range from an eye on the z axis looking at the origin, with the
// scene centred at the origin.
ksg::ClipRange ClipFor(double eyeZ, double targetZ, double diagonal, int depthBits) {
  return ksg::ComputeClipRange({{0, 0, 0}, {0, 0, 0}, diagonal, {0, 0, eyeZ}, {0, 0, targetZ}, depthBits});
}

TEST(ClipRange, RoundsAndKeepsTheDepthRatio) {
  struct Case {
    const char* what;
    double eyeZ, targetZ, diagonal;
    int depthBits;
    double nearClip, farClip;
  } cases[] = {
      // Eye at the scene centre, no extent: near raised, far set to near + 1.
      {"degenerate", 0, 0, 0, 24, 0.001, 1.001},
      // a = 1000, b = 1: far = min(1000, 1000) = 1000; near = min(0.01, 1000) -> 1000 / 500 = 2.
      {"16-bit depth ratio", 1000, 999, 0, 16, 2, 1000.001},
      // The same with 24 bits: near = 1000 / 1000 = 1.
      {"24-bit depth ratio", 1000, 999, 0, 24, 1, 1000.001},
      // a = b = 1000, far = a + 1.5 D = 12345.6 -> 12300; near = far / 1000 -> 12.345.
      {"far above 10000", 1000, 0, (12345.6 - 1000) / 1.5, 24, 12.345, 12300},
      // far = 123.4567 -> trunc(123456.7 + 1) / 1000; near = b / 100 = 1.
      {"far below 1000", 100, 0, 23.4567 / 1.5, 24, 1, 123.457},
  };
  for (const Case& c : cases) {
    const ksg::ClipRange r = ClipFor(c.eyeZ, c.targetZ, c.diagonal, c.depthBits);
    EXPECT_NEAR(r.nearClip, c.nearClip, 1e-9) << c.what;
    EXPECT_NEAR(r.farClip, c.farClip, 1e-9) << c.what;
  }
}

// A scene smaller than a unit counts in the power of ten above its
// diagonal: a 1e-4 box seen from 2.3e-4 keeps its near plane in front of it.
TEST(ClipRange, FollowsASceneSmallerThanAUnit) {
  const double d = std::sqrt(3.0) * 1e-4;
  const ksg::ClipRange r = ClipFor(2.3e-4, 0, d, 24);
  // In units of 1e-3: far = 0.23 + 1.5 x 0.1732 = 0.4898 -> 0.490, near =
  // 0.0023 -> 0.002, raised to near + 1 unit.
  EXPECT_NEAR(r.nearClip, 2e-6, 1e-15);
  EXPECT_NEAR(r.farClip, 1.002e-3, 1e-15);
  EXPECT_LT(r.nearClip, 2.3e-4 - d / 2) << "the near plane cuts the scene";
  // From a unit up the rules are those of the scene's own lengths.
  const ksg::ClipRange unit = ClipFor(100, 0, 23.4567 / 1.5, 24);
  EXPECT_NEAR(unit.farClip, 123.457, 1e-9);
}

TEST(ClipRange, KeepsAtLeastOneUnitBetweenNearAndFar) {
  // a = 10.5 and D = 0.2 with a distant target: far = 10.8 -> 10.801, near = 10.3.
  const ksg::ClipRange r = ksg::ComputeClipRange({{0, 0, 0}, {0, 0, 0}, 0.2, {0, 0, 10.5}, {0, 0, -2000}, 24});
  EXPECT_NEAR(r.nearClip, 10.3, 1e-9);
  EXPECT_NEAR(r.farClip, 11.3, 1e-9);
}

ksg::CameraPose Pose(int viewType, int projection, bool relative) {
  return {{3, 4, 20}, {1, 2, 5}, {0, 1, 0}, viewType, projection, relative};
}

TEST(CameraLookAt, CentresOrthographicStandardViewsOnTheViewingAxis) {
  struct Case {
    int viewType;
    int projection;
    bool relative;
    double eye[3];
    double centre[3];
  } cases[] = {
      {1, 1, false, {2, 2, 20}, {0, 0, 5}},     // along z: x and y taken out
      {24, 1, false, {2, 2, 20}, {0, 0, 5}},
      {3, 1, false, {2, 4, 15}, {0, 2, 0}},     // along y: x and z
      {21, 1, false, {2, 4, 15}, {0, 2, 0}},
      {5, 1, false, {3, 2, 15}, {1, 0, 0}},     // along x: y and z
      {26, 1, false, {3, 2, 15}, {1, 0, 0}},
      {9, 1, false, {3, 4, 20}, {1, 2, 5}},     // not a standard view
      {0, 1, false, {3, 4, 20}, {1, 2, 5}},
      {1, 0, false, {3, 4, 20}, {1, 2, 5}},     // perspective
      {1, 1, true, {3, 4, 20}, {1, 2, 5}},      // relative camera
  };
  for (const Case& c : cases) {
    const ksg::LookAt look = ksg::CameraLookAt(Pose(c.viewType, c.projection, c.relative));
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(look.eye[i], c.eye[i]) << c.viewType << " axis " << i;
      EXPECT_DOUBLE_EQ(look.centre[i], c.centre[i]) << c.viewType << " axis " << i;
      EXPECT_DOUBLE_EQ(look.up[i], i == 1 ? 1.0 : 0.0);
    }
    // The viewing direction never changes, only the lateral placement.
    const ksg::CameraPose pose = Pose(0, 0, false);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(look.centre[i] - look.eye[i], pose.target[i] - pose.eye[i]);
  }
}

void ExpectColour(const GL_Color& c, float r, float g, float b) {
  EXPECT_FLOAT_EQ(c.Red(), r);
  EXPECT_FLOAT_EQ(c.Green(), g);
  EXPECT_FLOAT_EQ(c.Blue(), b);
}

TEST(BackgroundCorners, FollowTheColourRules) {
  const GL_Color top(0.1f, 0.2f, 0.3f), bottom(0.7f, 0.8f, 0.9f);
  const ksg::BackgroundCorners white = ksg::ShadedCorners(GL_Color(1, 1, 1), top, bottom, true, true);
  ExpectColour(white.topLeft, 0.5f, 0.5f, 0.5f);
  ExpectColour(white.topRight, 0.75f, 0.75f, 0.75f);
  ExpectColour(white.bottomLeft, 0.95f, 0.95f, 0.95f);
  ExpectColour(white.bottomRight, 1, 1, 1);
  const ksg::BackgroundCorners black = ksg::ShadedCorners(GL_Color(0, 0, 0), top, bottom, true, true);
  ExpectColour(black.topLeft, 0, 0, 0);
  ExpectColour(black.topRight, 0.05f, 0.05f, 0.05f);
  ExpectColour(black.bottomLeft, 0.15f, 0.15f, 0.15f);
  ExpectColour(black.bottomRight, 0.4f, 0.4f, 0.4f);
  const ksg::BackgroundCorners plain = ksg::ShadedCorners(GL_Color(0.3f, 0.3f, 0.3f), top, bottom, false, true);
  ExpectColour(plain.bottomRight, 0.3f, 0.3f, 0.3f);
  // Without one colour: top above, bottom below, whatever auto-smooth says.
  const ksg::BackgroundCorners split = ksg::ShadedCorners(GL_Color(1, 1, 1), top, bottom, true, false);
  ExpectColour(split.topLeft, 0.1f, 0.2f, 0.3f);
  ExpectColour(split.topRight, 0.1f, 0.2f, 0.3f);
  ExpectColour(split.bottomLeft, 0.7f, 0.8f, 0.9f);
  ExpectColour(split.bottomRight, 0.7f, 0.8f, 0.9f);
}

}  // namespace
