#include "renderer/tests/renderer_fixture.h"

#include <algorithm>

#include <GL/gl.h>

namespace {

using OffscreenFrame = RendererFixture;

// Draws a flat triangle through the immediate-mode members.
void Triangle(Renderer& r, float x0, float y0, float x1, float y1, float x2, float y2, float z) {
  r.BeginPrimitives(KSG_TRIANGLES);
  r.AddVertex(x0, y0, z);
  r.AddVertex(x1, y1, z);
  r.AddVertex(x2, y2, z);
  r.EndPrimitives();
}

void Quad(Renderer& r, float x0, float y0, float x1, float y1, float z) {
  r.BeginPrimitives(KSG_QUADS);
  r.AddVertex(x0, y0, z);
  r.AddVertex(x1, y0, z);
  r.AddVertex(x1, y1, z);
  r.AddVertex(x0, y1, z);
  r.EndPrimitives();
}

TEST_F(OffscreenFrame, DrawsIntoTheMemoryBitmapAndGivesTheWindowBack) {
  ASSERT_TRUE(Initialize());
  GL_World* windowWorld = renderer->CurrentWorld();
  // 0.2, 0.4, 0.6 = BGR (153, 102, 51).
  renderer->SetBackgroundProperties(0.2f, 0.4f, 0.6f, 0, 0, 0, 1, 1, 1, VARIANT_TRUE, VARIANT_FALSE);

  std::vector<uint32_t> bits(kWidth * kHeight, 0);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, -5, -5, -5, 5, 5, 5, VARIANT_TRUE);
  EXPECT_EQ(renderer->ParkedWorld(), windowWorld);
  EXPECT_NE(renderer->CurrentWorld(), windowWorld);
  EXPECT_FALSE(renderer->VertexBuffersUsable()) << "off-screen drawing keeps its arrays in memory";

  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_FALSE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);

  GLint depthBits = 0, stencilBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  EXPECT_GE(depthBits, 24);
  EXPECT_GE(stencilBits, 1);

  // The view is 20 x 10 units (aspect 2, 10 units away): a unit is 3.2
  // pixels and the origin is the window centre.
  double sx = 0, sy = 0, sz = 0;
  renderer->GetScreenCoordinates(5, 2.5, 0, &sx, &sy, &sz);
  EXPECT_NEAR(sx, 48, 1e-6);
  EXPECT_NEAR(sy, 24, 1e-6);
  EXPECT_GT(sz, 0);
  EXPECT_LT(sz, 1);

  renderer->DisableRenderState(KSG_LIGHTING);
  // Red triangle over pixels (16, 0), (32, 0), (16, 16); a blue quad behind
  // it loses the depth test there.
  renderer->SetColor(1, 0, 0, 1);
  Triangle(*renderer, -5, -5, 0, -5, -5, 0, 0);
  renderer->SetColor(0, 0, 1, 1);
  Quad(*renderer, -5, -5, -2.5f, -2.5f, -1);
  // Cross-section capping on the right: the triangle marks the stencil,
  // the cap quad shows only there.
  renderer->EnableCrossSectionStencilBuffer();
  renderer->SetColor(1, 1, 1, 1);
  Triangle(*renderer, 5, 5, 0, 5, 5, 0, 0);
  renderer->EnableCrossSectionCapping();
  renderer->DisableRenderState(KSG_DEPTH_TEST);
  renderer->SetColor(0, 1, 0, 1);
  Quad(*renderer, 0, 0, 10, 5, 0);
  renderer->DisableCrossSectionStencilBuffer();
  renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  renderer->EndScene(VARIANT_FALSE);
  renderer->StopAlternateRenderingContext();

  EXPECT_EQ(renderer->CurrentWorld(), windowWorld);
  EXPECT_EQ(renderer->ParkedWorld(), nullptr);

  const Bgr background{153, 102, 51}, red{0, 0, 255}, green{0, 255, 0};
  EXPECT_TRUE(Near(PixelOf(bits, kWidth, 18, 2), red)) << "triangle, in front of the quad";
  EXPECT_TRUE(Near(PixelOf(bits, kWidth, 30, 13), background)) << "beside the triangle's hypotenuse";
  EXPECT_TRUE(Near(PixelOf(bits, kWidth, 2, 2), background));
  EXPECT_TRUE(Near(PixelOf(bits, kWidth, 46, 29), green)) << "capped inside the marked triangle";
  EXPECT_TRUE(Near(PixelOf(bits, kWidth, 34, 18), background)) << "cap hidden outside the marked triangle";
  ks::gl::DeleteDC(memory);

  // The window world draws again and presents on swap.
  renderer->BeginScene(VARIANT_TRUE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
  renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  renderer->EndScene(VARIANT_TRUE);
  int width = 0, height = 0;
  const uint8_t* shown = ks::gl::WindowPixels(window, &width, &height);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(Near({shown[0], shown[1], shown[2]}, background));
}

// A picture drawn a band of rows at a time (ks::gl::SetBitmapBand) is the
// picture drawn whole: the scene, a screen-space frame along its edges, and
// projected points in the whole picture's coordinates in every band.
TEST_F(OffscreenFrame, ABandedPictureIsThePictureDrawnWhole) {
  ASSERT_TRUE(Initialize());
  renderer->SetBackgroundProperties(0.2f, 0.4f, 0.6f, 0, 0, 0, 1, 1, 1, VARIANT_TRUE, VARIANT_FALSE);
  const auto draw = [&](HDC memory) {
    renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, -5, -5, -5, 5, 5, 5, VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
    double sx = 0, sy = 0, sz = 0;
    renderer->GetScreenCoordinates(5, 2.5, 0, &sx, &sy, &sz);
    EXPECT_NEAR(sx, 48, 1e-6);
    EXPECT_NEAR(sy, 24, 1e-6);
    renderer->DisableRenderState(KSG_LIGHTING);
    renderer->SetColor(1, 0, 0, 1);
    Triangle(*renderer, -5, -5, 5, -2, -4, 5, 0);
    renderer->SetColor(0, 0, 1, 1);
    Quad(*renderer, -2, -4, 4, 4, -1);
    renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
    renderer->EnableScreenSpace(VARIANT_FALSE);
    renderer->SetLineWidth(3);
    renderer->SetColor(1, 1, 1, 1);
    renderer->BeginPrimitives(KSG_LINES);
    const float corners[5][2] = {{0, 0}, {0, kHeight}, {kWidth, kHeight}, {kWidth, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      renderer->AddVertex(corners[i][0], corners[i][1], -1);
      renderer->AddVertex(corners[i + 1][0], corners[i + 1][1], -1);
    }
    renderer->EndPrimitives();
    renderer->DisableScreenSpace();
    renderer->EndScene(VARIANT_FALSE);
    renderer->StopAlternateRenderingContext();
  };
  std::vector<uint32_t> whole(kWidth * kHeight, 0), banded(kWidth * kHeight, 0);
  HDC memory = ks::gl::CreateBitmapDC(whole.data(), kWidth, kHeight);
  draw(memory);
  ks::gl::DeleteDC(memory);
  memory = ks::gl::CreateBitmapDC(banded.data(), kWidth, kHeight);
  for (int first = 0; first < kHeight; first += 11) {
    ASSERT_TRUE(ks::gl::SetBitmapBand(memory, first, std::min(11, kHeight - first)));
    EXPECT_EQ(ks::gl::BitmapBandOf(memory), first);
    draw(memory);
  }
  EXPECT_FALSE(ks::gl::SetBitmapBand(memory, 30, 3)) << "past the bitmap's rows";
  EXPECT_TRUE(ks::gl::SetBitmapBand(memory, 0, 0));
  EXPECT_EQ(ks::gl::BitmapBandOf(memory), 0);
  ks::gl::DeleteDC(memory);
  int differing = 0;
  for (size_t i = 0; i < whole.size(); ++i) differing += (whole[i] & 0xFFFFFF) != (banded[i] & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  const Bgr red{0, 0, 255}, white{255, 255, 255};
  EXPECT_TRUE(Near(PixelOf(banded, kWidth, 22, 9), red));
  EXPECT_TRUE(Near(PixelOf(banded, kWidth, 30, kHeight - 1), white)) << "the frame's top edge";
}

TEST_F(OffscreenFrame, ClipRangeAndViewportMatricesComeFromSetupWorld) {
  ASSERT_TRUE(Initialize());
  renderer->SetSceneExtents(-1, -1, -1, 1, 1, 1);
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_TRUE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
  renderer->EndScene(VARIANT_FALSE);
  float nearClip = 0, farClip = 0;
  renderer->GetNearClip(&nearClip);
  renderer->GetFarClip(&farClip);
  // a = b = 10, D = sqrt(12): near = min(0.1, 10 - 3.46) = 0.1, far = 10 + 1.5 D = 15.196 -> 15.197.
  EXPECT_FLOAT_EQ(nearClip, 0.1f);
  EXPECT_FLOAT_EQ(farClip, 15.197f);
  // The stored model-view maps the eye to the origin: the target lies 10 units ahead.
  const double* modelView = viewport->GetModelViewMatrix();
  EXPECT_NEAR(modelView[14], -10, 1e-6);
  EXPECT_NEAR(viewport->GetProjectionMatrix()[0], 2.0 / 20.0, 1e-6) << "OpenGL keeps single precision";
  EXPECT_DOUBLE_EQ(viewport->GetCamera()->GetAspect(), 2.0);
}

TEST_F(OffscreenFrame, ViewportWithoutAreaIsRefused) {
  ASSERT_TRUE(Initialize());
  GL_Viewport empty(0, 0, 0, 10, &camera, 0);
  VARIANT_BOOL ok = VARIANT_TRUE;
  renderer->BeginScene(VARIANT_TRUE, &ok);
  renderer->SetupWorld(reinterpret_cast<LONG*>(&empty), VARIANT_FALSE, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  renderer->EndScene(VARIANT_FALSE);
}

// The renderer owns every picture handed to it: the first is kept, a later
// one and one of no size are freed (the leak checker of the sanitizer tree
// reports any that is not).
TEST_F(OffscreenFrame, BackgroundPicturesItDoesNotKeepAreFreed) {
  ASSERT_TRUE(Initialize());
  renderer->SetBackgroundImage(new BYTE[4 * 5 * 3](), 4, 4);
  const GL_Image* kept = renderer->CurrentWorld()->backgroundImage.get();
  ASSERT_NE(kept, nullptr);
  renderer->SetBackgroundImage(new BYTE[4 * 5 * 3](), 4, 4);
  renderer->SetBackgroundImage(new BYTE[3](), 0, 0);
  renderer->SetBackgroundImage(nullptr, 4, 4);
  EXPECT_EQ(renderer->CurrentWorld()->backgroundImage.get(), kept) << "the first picture stays";
}

}  // namespace
