// The scene drawn by the real renderer, created from the build registry as
// any client creates it, into an off-screen bitmap.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "kernel/iscenegraph2.h"
#include "kernel/tests/draw_fixture.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/iks_graphics.h"
#include "renderer/ksgraphics_ids.h"
#include "testing/dib_pixels.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

// The renderer on a headless window: an orthographic free view of the origin
// from +z, 10 units away, in a viewport covering the whole window.
struct RendererView {
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 32;

  RendererView() {
    EXPECT_EQ(CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_INPROC_SERVER, IID_IKSGraphics, renderer.PutVoid()),
              S_OK);
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 10));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.SetProjection(GL_Camera::kParallel);
    viewport = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
  }
  ~RendererView() {
    renderer = nullptr;
    ks::gl::DestroyHeadlessWindow(window);
  }
  // Initializes the renderer on the window; answers Initialize's result.
  bool Initialize() {
    if (!renderer) return false;
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(renderer->Initialize(window, &ok), S_OK);
    renderer->SetViewportSize(kWidth, kHeight);
    return ok == VARIANT_TRUE;
  }
  LONG* Viewport() { return reinterpret_cast<LONG*>(viewport.get()); }

  ks::ComInit com;
  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  ks::ComPtr<IKSGraphics> renderer;
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
};

struct OffscreenDraw : DrawTest {
  // One frame of the scene into bits (the view of RendererView: 20 x 10
  // units around the origin, 3.2 pixels a unit, seen from +z).
  std::vector<uint32_t> Frame() {
    std::vector<uint32_t> bits(kW * kH, 0);
    HDC memory = ks::gl::CreateBitmapDC(bits.data(), kW, kH);
    view.renderer->StartAlternateRenderingContext(memory, kW, kH, -10, -5, -5, 10, 5, 5, VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    view.renderer->BeginScene(VARIANT_FALSE, &ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    view.renderer->SetupWorld(view.Viewport(), VARIANT_FALSE, &ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    int err = 0;
    EXPECT_EQ(sg->Draw2(ks::Bstr(u"0"), &err), S_OK);
    EXPECT_EQ(err, 1);
    view.renderer->CloseWorld(view.Viewport(), VARIANT_FALSE, VARIANT_FALSE);
    view.renderer->EndScene(VARIANT_FALSE);
    view.renderer->StopAlternateRenderingContext();
    ks::gl::DeleteDC(memory);
    return bits;
  }
  // The pixel at scene point (x, y).
  static Bgr At(const std::vector<uint32_t>& bits, float x, float y) {
    return PixelOf(bits, kW, static_cast<int>(32 + 3.2f * x), static_cast<int>(16 + 3.2f * y));
  }

  static constexpr int kW = RendererView::kWidth;
  static constexpr int kH = RendererView::kHeight;
  RendererView view;
};

bool Reddish(const Bgr& p) { return p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool Bluish(const Bgr& p) { return p.b > 60 && p.b > 2 * p.g && p.b > 2 * p.r; }
bool Greenish(const Bgr& p) { return p.g > 60 && p.g > 2 * p.r && p.g > 2 * p.b; }

TEST_F(OffscreenDraw, TwoInstancesOfOnePartDrawAtTheirPlacesInTheirColours) {
  ASSERT_TRUE(view.Initialize());
  view.renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
  ks::wstring left;
  const int part = NewPart(left);
  AddSquare(part, -2, -2, 2, 2);
  const ks::wstring right = Place(part);
  Move(left, -5, 0, 0);
  Move(right, 5, 0, 0);
  for (const auto& node : {left, right}) Mode(node, kFlat);
  Colour(left, 0x0000FF);   // red
  Colour(right, 0xFF0000);  // blue, the recoloured one
  ASSERT_EQ(sg->SetKSGraphics(view.renderer.Get()), S_OK);

  const auto bits = Frame();
  EXPECT_TRUE(Reddish(At(bits, -5, 0)));
  EXPECT_TRUE(Bluish(At(bits, 5, 0)));
  EXPECT_TRUE(Near(At(bits, 0, 0), {0, 0, 0})) << "nothing between the instances";
  EXPECT_TRUE(Near(At(bits, -8.5f, 0), {0, 0, 0})) << "nothing left of the left square";
  // A second frame replays the cached lists: the same picture.
  EXPECT_EQ(Frame(), bits);
}

// A closed cube of side 4 around the origin, cut at z = 0 with the half
// towards the viewer removed: looking in, the open box shows its inside
// unless the capped pass covers the cut in the cap colour (the outer
// colour); the inner colour is green to tell the two apart.
TEST_F(OffscreenDraw, ACappedSectionShowsItsCapColour) {
  ASSERT_TRUE(view.Initialize());
  view.renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
  ks::wstring box;
  const int part = NewPart(box);
  const float h = 2;
  const float corner[8][3] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                              {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  int err = 0, element = 0;
  sg->BeginTriMesh(part, &err);
  for (const auto& f : faces)
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      float xyz[9];
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) xyz[3 * k + c] = corner[t[k]][c];
      sg->AddTriangle3P(part, xyz, &err);
    }
  sg->EndTriMesh(part, &element, &err);
  PartOf(box)->SetCrossSectionPlane(VantreVector::Point(0, 0, 0), VantreVector(0, 0, -1));
  Mode(box, kFlat | 0x40800);
  sg->SetEntityColors(ks::Bstr(box), 0, 0x0000FF, 0x00FF00, 0x020202, 0x0202FF, 0x323232, 1.0f, 0x21, &err);
  ASSERT_EQ(err, 1);
  ASSERT_EQ(sg->SetKSGraphics(view.renderer.Get()), S_OK);

  struct Case {
    LONG capping;
    bool (*inside)(const Bgr&);
  };
  for (const Case& c : {Case{1, Reddish}, Case{0, Greenish}}) {
    SCOPED_TRACE(c.capping ? "capping on" : "capping off");
    sg->EnableCrossSectionCapping(ks::Bstr(box), c.capping, &err);
    const auto bits = Frame();
    const Bgr inside = At(bits, 0.5f, 0.5f);
    EXPECT_TRUE(c.inside(inside)) << "BGR " << inside.b << ", " << inside.g << ", " << inside.r;
    EXPECT_TRUE(Near(At(bits, 5, 0), {0, 0, 0})) << "nothing beside the box";
  }
}

// Two layers of line work written as the importers' paper-space finalizer
// writes them, through ISceneGraph2: a layer is a part instance whose part
// holds one polyline in the layer's colour, shown or hidden by
// EnableDrawing. Each polyline zigzags densely over a 4 x 4 square so that
// its colour fills it.
TEST_F(OffscreenDraw, FinalizedLayersDrawInTheirLineColourAndAHiddenLayerNotAtAll) {
  ASSERT_TRUE(view.Initialize());
  view.renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
  ISceneGraph2* g2 = sg.Get();
  int root = 0;
  g2->GetIdRoot(&root);
  const auto layer = [&](float x0, float r, float g, float b, LONG visible) {
    int instance = 0, part = 0, err = 0;
    g2->CreatePartInstance(&instance);
    g2->SetParent(instance, root, &err);
    g2->CreatePart(&part);
    g2->SetPart(instance, part, &err);
    EXPECT_EQ(err, 1);
    g2->BeginPolyLine(part, &err);
    EXPECT_EQ(g2->SetPolyLineColor(part, r, g, b, &err), S_OK);
    EXPECT_EQ(err, 1);
    for (int i = 0; i <= 80; ++i) {
      float p[3] = {i % 2 ? x0 + 4 : x0, -2 + 0.05f * float(i), 0};
      g2->AddPolyLinePoint(part, p, &err);
    }
    g2->EndPolyLine(part, &err);
    EXPECT_EQ(g2->EnableDrawing(instance, visible, &err), S_OK);
    EXPECT_EQ(err, 1);
    return instance;
  };
  layer(-7, 1, 0, 0, 1);
  const int hidden = layer(3, 0, 0, 1, 0);
  ASSERT_EQ(sg->SetKSGraphics(view.renderer.Get()), S_OK);

  const auto bits = Frame();
  EXPECT_TRUE(Reddish(At(bits, -5, 0))) << "the layer's own line colour";
  EXPECT_TRUE(Near(At(bits, 5, 0), {0, 0, 0})) << "the hidden layer";

  int err = 0;
  ASSERT_EQ(g2->EnableDrawing(hidden, 1, &err), S_OK);
  EXPECT_TRUE(Bluish(At(Frame(), 5, 0))) << "shown again";
  // Neither member answers for a polyline or node that is not there.
  EXPECT_EQ(g2->SetPolyLineColor(9999, 1, 0, 0, &err), S_OK);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(g2->EnableDrawing(9999, 0, &err), E_FAIL);
  EXPECT_EQ(err, 0);
}

}  // namespace
