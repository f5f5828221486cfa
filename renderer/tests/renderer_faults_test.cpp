/*
 * Checks the renderer where something is absent, shared or left behind: no ready world, a cleared
 * depth buffer, images that must outlast a world, and GL state after a frame's decorations.
 * ExpectNothingHappens runs the same calls on a renderer never initialised and on one whose
 * Initialize failed. The other tests initialise the fixture's renderer and, except for the logo
 * test, draw frames that Begin opens and EndScene closes.
 */
#include <GL/gl.h>

#include <memory>

#include "renderer/tests/renderer_fixture.h"

namespace {

// Every member that reaches the world, called on a renderer without a
// ready one: none may touch it, the answers are false, 0 or null.
void ExpectNothingHappens(Renderer& r, LONG* viewport) {
  // The answers start with wrong values (true here, then a width of 5, a camera pointer of 1 and a
  // handle of 9), so a member that returns without writing its answer is noticed.
  VARIANT_BOOL yes = VARIANT_TRUE;
  r.IsReady(&yes);
  EXPECT_EQ(yes, VARIANT_FALSE);
  r.SetViewportSize(10, 10);
  LONG width = 5;
  r.GetViewportWidth(&width);
  EXPECT_EQ(width, 0);
  r.SetSceneExtents(0, 0, 0, 1, 1, 1);
  r.SetBorderWidth(2);
  r.SetLogoPosition(0, 0);
  r.SetRulerAndGridProperties(VARIANT_TRUE, VARIANT_TRUE, VARIANT_TRUE, VARIANT_TRUE);
  r.SetReferenceFrame(11);
  r.ResetReferenceFrame();
  r.EnableRendererPreference(RendererPreferenceDisplayLogo);
  r.EnableScreenSpace(VARIANT_TRUE);
  r.DisableScreenSpace();
  LONG* camera = reinterpret_cast<LONG*>(1);
  r.GetCamera(&camera);
  EXPECT_EQ(camera, nullptr);
  yes = VARIANT_TRUE;
  r.BeginScene(VARIANT_TRUE, &yes);
  EXPECT_EQ(yes, VARIANT_FALSE);
  yes = VARIANT_TRUE;
  r.SetupWorld(viewport, VARIANT_FALSE, &yes);
  EXPECT_EQ(yes, VARIANT_FALSE);
  r.OnClickViewport(viewport, 1, 1, &yes);
  r.OnMouseMoveViewport(viewport, 1, 1, &yes);
  r.CloseWorld(viewport, VARIANT_FALSE, VARIANT_TRUE);
  r.EndScene(VARIANT_TRUE);
  float vertices[9] = {};
  ULONG handle = 9;
  r.CreateRenderHandle(0, 3, vertices, 3, vertices, &handle);
  EXPECT_EQ(handle, 0u);
  r.LoadRenderHandle(1);
  int indices[3] = {0, 1, 2};
  r.DrawTriangles(3, indices);
  BYTE rgba[4] = {};
  r.CreateTextureHandle(0, 1, 1, rgba, &handle);
  EXPECT_EQ(handle, 0u);
  r.ResetProgressBar();
}

TEST_F(RendererFixture, MembersWithoutAReadyWorldDoNothing) {
  {
    // Both states run the same checks; the trace tells in a failure message which of them was
    // being tested.
    SCOPED_TRACE("before Initialize");
    ExpectNothingHappens(*renderer, Viewport());
  }
  ks::ComPtr<Renderer> failed = ks::MakeComObject<Renderer>();
  VARIANT_BOOL ok = VARIANT_TRUE;
  failed->Initialize(reinterpret_cast<HWND>(0x10), &ok);  // no such window
  ASSERT_EQ(ok, VARIANT_FALSE);
  SCOPED_TRACE("after a failed Initialize");
  ExpectNothingHappens(*failed, Viewport());
}

struct RendererFaults : RendererFixture {
  void Begin() {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_TRUE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
  }
};

TEST_F(RendererFaults, ADepthClearLetsTheOnTopListDraw) {
  ASSERT_TRUE(Initialize());
  renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
  Begin();
  renderer->DisableRenderState(KSG_LIGHTING);
  // As the kernel draws highlighted parts: depth cleared, then LEQUAL.
  renderer->ClearBuffer(KSG_DEPTH_BUFFER);
  // The clear leaves the farthest depth, 1 by GL's default, in every pixel, so whatever is drawn
  // inside the view volume passes LEQUAL regardless of what was drawn before.
  renderer->SetDepthFunction(KSG_LESS_EQUAL);
  renderer->SetColor(1, 1, 1, 1);
  renderer->BeginPrimitives(KSG_QUADS);
  renderer->AddVertex(-5, -2.5f, 0);
  renderer->AddVertex(5, -2.5f, 0);
  renderer->AddVertex(5, 2.5f, 0);
  renderer->AddVertex(-5, 2.5f, 0);
  renderer->EndPrimitives();
  uint8_t rgb[3] = {};
  // (32, 16) is the middle of the window and lies inside the quad. It is read before EndScene,
  // which leaves no context current.
  glReadPixels(32, 16, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  renderer->EndScene(VARIANT_FALSE);
  EXPECT_EQ(rgb[0], 255);
}

// The logo images are static members of GL_World, shared by its instances. A snapshot world that
// comes and goes must neither free nor reload them, so the same pointers are expected afterwards.
TEST_F(RendererFaults, LogosOutliveASnapshotWorld) {
  ASSERT_TRUE(Initialize());
  const GL_Image* logo = GL_World::logoImage.get();
  const GL_Image* buttonLogo = GL_World::buttonLogoImage.get();
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(buttonLogo, nullptr);
  std::vector<uint32_t> bits(kWidth * kHeight);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, 0, 0, 0, 1, 1, 1, VARIANT_TRUE);
  renderer->StopAlternateRenderingContext();
  ks::gl::DeleteDC(memory);
  EXPECT_EQ(GL_World::logoImage.get(), logo);
  EXPECT_EQ(GL_World::buttonLogoImage.get(), buttonLogo);
}

TEST_F(RendererFaults, BusyIndicatorAndAimingCrossLeaveBlendingOff) {
  ASSERT_TRUE(Initialize());
  renderer->EnableRendererPreference(RendererPreferenceDisplayProgressBar);
  Begin();
  renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  renderer->EndScene(VARIANT_FALSE);
  Begin();
  // Looked at right after Begin, before this frame draws anything, so blending found on here would
  // have been carried over from the frame before.
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the next frame after the busy indicator";
  renderer->EndScene(VARIANT_FALSE);

  // With the indicator switched off, the second half sees only what the cross-section view's
  // decorations leave behind.
  renderer->DisableRendererPreference(RendererPreferenceDisplayProgressBar);
  camera.SetViewType(GL_Camera::kCrossSection);
  Begin();
  renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "after the aiming cross";
  renderer->EndScene(VARIANT_FALSE);
}

TEST_F(RendererFaults, AWatermarkHandedItsOwnArrayKeepsIt) {
  ASSERT_TRUE(Initialize());
  // The renderer takes the array over, so the test never deletes it. The second SetWatermark
  // passes the pointer the renderer already holds: deleting the old array without comparing the
  // two would leave the watermark pointing at freed memory.
  BYTE* pixels = new BYTE[4 * 4 * 4]();
  renderer->SetWatermark(4, 4, pixels);
  renderer->SetWatermark(4, 4, pixels);
  // Drawing reads the array: freed, the sanitizer would stop here.
  Begin();
  renderer->CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  renderer->EndScene(VARIANT_FALSE);
}

}  // namespace
