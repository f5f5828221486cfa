// Images of scenes drawn by the kernel through the renderer, off-screen,
// as qvm-render draws them, compared with tolerance: the default
// background, shading, silhouettes, highlighting and environment textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/qvm-render/scene_image.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/com.h"

namespace {

// Image::At computes its offsets from these two, so an Image holds pictures of this size only.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
// The default background: both gradient colours are mid grey.
constexpr int kBackground = 128;

// A 40 x 20 x 10 box from the origin, corners counter-clockwise seen from
// outside.
const float kBox[3] = {40, 20, 10};

struct Rgb {
  int r, g, b;
  int Brightness() const { return r + g + b; }
};

// The sum over the three channels, from 0 for equal colours to 765 for black against white.
int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Image {
  std::vector<uint8_t> rgb;
  SceneView view;

  Rgb At(int column, int row) const {
    // Clamping lets a point that projects just off the image read the nearest edge pixel instead
    // of memory outside the buffer.
    column = std::clamp(column, 0, kWidth - 1);
    row = std::clamp(row, 0, kHeight - 1);
    // Three bytes a pixel, row after row: column 2 of row 1 starts at (200 + 2) * 3 = 606.
    const uint8_t* p = &rgb[(static_cast<size_t>(row) * kWidth + column) * 3];
    return {p[0], p[1], p[2]};
  }
  // The pixel where scene point p lands, moved `toward` pixels toward the
  // pixel of scene point q.
  Rgb AtPoint(const std::array<double, 3>& p, double toward = 0, const std::array<double, 3>* q = nullptr) const {
    double x = 0, y = 0;
    view.Project(p.data(), x, y);
    if (q) {
      double qx = 0, qy = 0;
      view.Project(q->data(), qx, qy);
      const double length = std::hypot(qx - x, qy - y);
      // If both points land on the same spot there is no direction to move in, and dividing by the
      // length would give NaN. A negative `toward` moves away from q.
      if (length > 0) {
        x += (qx - x) / length * toward;
        y += (qy - y) / length * toward;
      }
    }
    return At(static_cast<int>(x), static_cast<int>(y));
  }
  // Allows 3 levels in each channel, or 9 in one: (131, 125, 131) is still background, (128, 128,
  // 138) is not.
  bool IsBackground(const Rgb& c) const { return Distance(c, {kBackground, kBackground, kBackground}) <= 9; }
};

struct SceneImages : ::testing::Test {
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
  // used in a constructor.
  SceneImages() {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kSceneGraph3VersionIndependentProgId, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid()), S_OK);
  }

  // A part instance of the box part (made with the first instance) at
  // `offset`, in `colour` (0x00BBGGRR).
  ks::Bstr AddBox(const std::array<double, 3>& offset, ULONG colour) {
    ks::Bstr instance;
    int err = 0;
    // No rotation or scaling; the offset sits in elements 12 to 14.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset[0], offset[1], offset[2], 1};
    scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(u"Box"), nullptr, m,
                                            VARIANT_TRUE, &err);
    EXPECT_EQ(err, 1);
    // Zero means no box part exists yet. The first call builds the mesh, and later calls attach
    // the same part to their new instance, so all boxes share one geometry.
    if (boxPart == 0) {
      scene->CreatePart(instance.Get(), &boxPart, &err);
      scene->BeginTriMesh(boxPart, &err);
      const float x = kBox[0], y = kBox[1], z = kBox[2];
      const float c[8][3] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
      const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
      for (const auto& f : faces) {
        // Each quad becomes two triangles that keep its winding: {0, 3, 2, 1} gives 0, 3, 2 and 0,
        // 2, 1, both facing down out of the box. Reversing an entry would turn that face inward.
        for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
          float p[9];
          for (int k = 0; k < 3; ++k) std::memcpy(p + 3 * k, c[t[k]], sizeof(float) * 3);
          scene->AddTriangle3P(boxPart, p, &err);
        }
      }
      int element = 0;
      scene->EndTriMesh(boxPart, &element, &err);
      EXPECT_EQ(err, 1);
    } else {
      scene->SetPart(instance.Get(), boxPart, &err);
    }
    // Red is the low byte of a colour: 0x0000E0 is red at 224 and 0xE00000 is blue at 224.
    scene->SetPartColors(instance.Get(), colour, colour, 0, 0, 0, 1.0f, 0x03, &err);
    EXPECT_EQ(err, 1);
    return instance;
  }

  // Reports the renderer's reason here and returns the outcome, so that a test can wrap the call
  // in ASSERT_TRUE and stop before reading an empty image.
  bool Render(Image& image) {
    std::string error;
    const bool drawn = RenderSceneImage(*scene, kWidth, kHeight, image.rgb, error, &image.view);
    EXPECT_TRUE(drawn) << error;
    return drawn;
  }

  // Declared before `scene`, so it is destroyed after it: the scene is released while `com` still
  // exists.
  ks::ComInit com;
  ks::ComPtr<ISceneGraph3> scene;
  int boxPart = 0;
};

TEST_F(SceneImages, AnEmptySceneGivesTheBackgroundAlone) {
  Image image;
  ASSERT_TRUE(Render(image));
  // Every seventh pixel both ways, 22 rows of 29 columns, covers the whole picture without testing
  // all 30000 pixels.
  for (int row = 0; row < kHeight; row += 7)
    for (int column = 0; column < kWidth; column += 7)
      ASSERT_TRUE(image.IsBackground(image.At(column, row))) << column << ", " << row;
}

TEST_F(SceneImages, AShadedBoxShowsFacesOfTwoBrightnessesWithinItsSilhouette) {
  AddBox({0, 0, 0}, 0xC0C0C0);
  Image image;
  ASSERT_TRUE(Render(image));
  for (const auto& [column, row] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(image.IsBackground(image.At(column, row))) << "corner " << column << ", " << row;

  // The faces the eye sees, by their centres.
  const std::array<double, 3> middle{kBox[0] / 2, kBox[1] / 2, kBox[2] / 2};
  std::vector<Rgb> seen;
  for (int axis = 0; axis < 3; ++axis) {
    for (double side : {0.0, 1.0}) {
      std::array<double, 3> centre = middle;
      centre[axis] = side * kBox[axis];
      const double outward = side == 0 ? -1 : 1;
      // A face is visible when the eye lies on the outer side of its plane. With the eye at x =
      // 100, the face at x = 40 gives (100 - 40) * 1 > 0 and is seen, while the one at x = 0 gives
      // (100 - 0) * -1 < 0 and is not. At most one face per axis passes.
      if ((image.view.eye[axis] - centre[axis]) * outward > 0) seen.push_back(image.AtPoint(centre));
    }
  }
  // The brightness comparison below needs two faces; with fewer, front and back would be the same
  // element or none.
  ASSERT_GE(seen.size(), 2u);
  for (const Rgb& face : seen) EXPECT_FALSE(image.IsBackground(face));
  std::sort(seen.begin(), seen.end(), [](const Rgb& a, const Rgb& b) { return a.Brightness() < b.Brightness(); });
  // For a grey box, 24 in the sum is 8 levels per channel.
  EXPECT_GE(seen.back().Brightness() - seen.front().Brightness(), 24) << "lit faces of one brightness";

  // Each corner: model just inside its projection, background just outside
  // (for the corners on the silhouette, which lie farthest from the centre).
  double centreX = 0, centreY = 0;
  image.view.Project(middle.data(), centreX, centreY);
  std::vector<std::pair<double, std::array<double, 3>>> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the far side on x, y and z: i = 5 is binary 101, the corner (40, 0,
    // 10).
    const std::array<double, 3> p{(i & 1) * kBox[0], ((i >> 1) & 1) * kBox[1], ((i >> 2) & 1) * kBox[2]};
    double x = 0, y = 0;
    image.view.Project(p.data(), x, y);
    corners.push_back({std::hypot(x - centreX, y - centreY), p});
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Only the two farthest corners are tested: a nearer one may project inside the outline, where
  // the pixel beyond it is still model. Four pixels either way keep clear of the edge itself.
  for (int i = 0; i < 2; ++i) {
    const std::array<double, 3>& corner = corners[i].second;
    EXPECT_FALSE(image.IsBackground(image.AtPoint(corner, 4, &middle))) << "inside corner " << i;
    EXPECT_TRUE(image.IsBackground(image.AtPoint(corner, -4, &middle))) << "outside corner " << i;
  }
}

TEST_F(SceneImages, AHighlightedInstanceShowsOverAnother) {
  AddBox({0, 0, 0}, 0x0000E0);  // red, in front
  Image plain;
  ASSERT_TRUE(Render(plain));
  // The second instance straight behind the first, seen from the eye.
  const std::array<double, 3> middle{kBox[0] / 2, kBox[1] / 2, kBox[2] / 2};
  // The vector from the eye through the box's centre, scaled to 60. The box's diagonal is about
  // 45.8, so a copy moved that far cannot intersect the first, and its centre stays on the same
  // line of sight.
  std::array<double, 3> away{};
  double length = 0;
  for (int k = 0; k < 3; ++k) length += (plain.view.eye[k] - middle[k]) * (plain.view.eye[k] - middle[k]);
  for (int k = 0; k < 3; ++k) away[k] = -(plain.view.eye[k] - middle[k]) / std::sqrt(length) * 60;
  const ks::Bstr behind = AddBox(away, 0xE00000);  // blue
  int err = 0;
  scene->ApplyEntityRenderMode(behind.Get(), 0, 0x80, &err);
  ASSERT_EQ(err, 1);
  Image highlighted;
  ASSERT_TRUE(Render(highlighted));
  // The second box enlarges the scene's bounds, so the camera was fitted afresh; the point has to
  // be projected with this image's view, not with the one in `plain`.
  const Rgb shown = highlighted.AtPoint(middle);
  EXPECT_GT(shown.g, 120) << "the highlight (yellow) covers the red box in front";
  EXPECT_GT(shown.r, 120);
  // The limit on blue also rules out the background, whose 128 in every channel would pass the two
  // checks above. The plain red box would fail on green.
  EXPECT_LT(shown.b, 100);
}

TEST_F(SceneImages, AnEnvironmentTexturedInstanceShowsTheTexture) {
  const ks::Bstr box = AddBox({0, 0, 0}, 0xC0C0C0);
  Image shaded;
  ASSERT_TRUE(Render(shaded));
  // Setting 0x200 alone would not do: bit 0x2 has to be cleared too, or the old shading would
  // still win. The mode passed is 0x703A00.
  int err = 0;
  // The default mode with the environment texture in place of shading
  // (the first shading bit set wins).
  scene->SetEntityRenderMode(box.Get(), 0, (0x703802 & ~0x2u) | 0x200, &err);
  ASSERT_EQ(err, 1);
  Image textured;
  ASSERT_TRUE(Render(textured));
  // Over the visible faces the texture changes the colours and varies.
  int changed = 0, inside = 0;
  // Starting from the opposite extremes lets the first sampled pixels set both bounds.
  Rgb low{255, 255, 255}, high{0, 0, 0};
  for (int row = 0; row < kHeight; row += 3) {
    for (int column = 0; column < kWidth; column += 3) {
      // The geometry is the same in both renders, hence also the fitted camera, so equal
      // coordinates show the same spot of the box. The shaded image decides which pixels belong to
      // it.
      const Rgb before = shaded.At(column, row);
      if (shaded.IsBackground(before)) continue;
      ++inside;
      const Rgb after = textured.At(column, row);
      changed += Distance(before, after) > 24;
      if (after.Brightness() < low.Brightness()) low = after;
      if (after.Brightness() > high.Brightness()) high = after;
    }
  }
  // Keeps the share below meaningful: with hardly any samples inside, inside / 4 would round down
  // to almost nothing.
  ASSERT_GT(inside, 50);
  EXPECT_GT(changed, inside / 4);
  EXPECT_GT(high.Brightness() - low.Brightness(), 60) << "a texture, not one flat colour";
}

// One box part from `low` to `high`, corners counter-clockwise seen from
// outside, placed once.
void AddSizedBox(ISceneGraph3& scene, const std::array<double, 3>& low, const std::array<double, 3>& high) {
  // The extent is in the mesh itself and the placement is the identity, so low and high are scene
  // coordinates that the test can project directly.
  ks::Bstr instance;
  int err = 0, part = 0;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  scene.CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(u"Box"), nullptr, m, VARIANT_TRUE,
                                         &err);
  scene.CreatePart(instance.Get(), &part, &err);
  scene.BeginTriMesh(part, &err);
  float c[8][3];
  // Bit a of k picks the high side on axis a: k = 5 is high x, low y, high z. This numbering
  // differs from the one in AddBox, so the two face tables are not interchangeable.
  for (int k = 0; k < 8; ++k)
    for (int a = 0; a < 3; ++a) c[k][a] = float((k >> a) & 1 ? high[a] : low[a]);
  // Corners by bits x, y, z.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {1, 3, 7, 5}, {0, 4, 6, 2}};
  for (const auto& f : faces) {
    for (const std::array<int, 3>& t : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
      float p[9];
      for (int k = 0; k < 3; ++k) std::memcpy(p + 3 * k, c[t[k]], sizeof(float) * 3);
      scene.AddTriangle3P(part, p, &err);
    }
  }
  int element = 0;
  scene.EndTriMesh(part, &element, &err);
  scene.SetPartColors(instance.Get(), 0xC0C0C0, 0xC0C0C0, 0, 0, 0, 1.0f, 0x03, &err);
  EXPECT_EQ(err, 1);
}

// The main job fits the whole model: at every image shape the eight corners
// of the box land inside the image with a margin, the model shows, and the
// image's border is background, for models from 1e-4 to 1e9 across.
TEST(SceneImageFit, EveryCornerOfTheModelLandsInsideTheImage) {
  ks::ComInit com;
  struct Model {
    const char* what;
    std::array<double, 3> low, high;
  } models[] = {{"unit cube", {0, 0, 0}, {1, 1, 1}},
                {"tall box", {0, 0, 0}, {10, 10, 100}},
                {"the sample's bracket", {0, 0, 0}, {40, 20, 10}},
                {"1e-4 cube", {0, 0, 0}, {1e-4, 1e-4, 1e-4}},
                {"1e9 cube", {0, 0, 0}, {1e9, 1e9, 1e9}}};
  // Landscape, portrait and a strip six times as high as wide, so that either direction can be the
  // one that limits the fit.
  const std::pair<int, int> sizes[] = {{1024, 768}, {768, 1024}, {200, 1200}};
  for (const Model& model : models) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kSceneGraph3VersionIndependentProgId, &clsid), S_OK);
    // A new scene for each model, so that the bounds contain that model alone. The sizes share it,
    // since RenderSceneImage detaches its renderer before returning.
    ks::ComPtr<ISceneGraph3> scene;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid()), S_OK);
    AddSizedBox(*scene, model.low, model.high);
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(std::string(model.what) + " at " + std::to_string(width) + "x" + std::to_string(height));
      std::vector<uint8_t> rgb;
      std::string error;
      SceneView view;
      ASSERT_TRUE(RenderSceneImage(*scene, width, height, rgb, error, &view)) << error;
      // Two per cent of the shorter side: 15.36 pixels at 1024 x 768, 4 at 200 x 1200.
      const double margin = 0.02 * std::min(width, height);
      for (int c = 0; c < 8; ++c) {
        const double p[3] = {c & 1 ? model.high[0] : model.low[0], c & 2 ? model.high[1] : model.low[1],
                             c & 4 ? model.high[2] : model.low[2]};
        double column = 0, row = 0;
        view.Project(p, column, row);
        EXPECT_GE(column, margin) << "corner " << c;
        EXPECT_LE(column, width - margin) << "corner " << c;
        EXPECT_GE(row, margin) << "corner " << c;
        EXPECT_LE(row, height - margin) << "corner " << c;
      }
      // True for a pixel that is not background, with the tolerance of Image::IsBackground. Image
      // itself cannot be used, as its size is fixed.
      const auto pixel = [&, width = width](int column, int row) {  // (clang 14 captures no structured binding)
        const uint8_t* q = &rgb[(static_cast<size_t>(row) * width + column) * 3];
        return std::abs(q[0] - kBackground) + std::abs(q[1] - kBackground) + std::abs(q[2] - kBackground) > 9;
      };
      size_t model_pixels = 0, border_pixels = 0;
      for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
          const bool drawn = pixel(column, row);
          model_pixels += drawn;
          const bool border = row == 0 || column == 0 || row == height - 1 || column == width - 1;
          // Counts drawn pixels on the outermost rows and columns. This catches a model that runs
          // off the image even if the projected corners look right.
          border_pixels += drawn && border;
        }
      }
      // At least a twentieth must be model, 39321 pixels at 1024 x 768, so a fit that leaves only
      // a speck fails too.
      EXPECT_GT(model_pixels, static_cast<size_t>(width) * height / 20) << "the model does not show";
      EXPECT_EQ(border_pixels, 0u) << "the model reaches the image's edge";
    }
  }
}

}  // namespace
