/*
 * Checks the renderer's numbered meshes and textures by drawing with them and reading the pixels
 * back. CreateQuad registers a quad under a number, LoadRenderHandle selects it, DrawTriangles
 * draws from it, and EndFrame copies the frame into the buffer that At and Lit sample. Creating
 * and drawing therefore stand between BeginFrame and EndFrame, and sampling comes after. The tests
 * cover the numbering, meshes held in vertex buffers or as copies, what happens to a world's
 * buffers, and how a texture reaches the off-screen world.
 */
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "platform/gl/wgl.h"
#include "renderer/tests/renderer_fixture.h"

namespace {

// A 10 x 5 quad over the middle of the fixture's view (pixels 16..48 by
// 8..24), facing the eye, as four vertices and two triangles: the first
// (0, 1, 2) lower right, the second (0, 2, 3) upper left.
const float kQuadVertices[] = {-5, -2.5f, 0, 5, -2.5f, 0, 5, 2.5f, 0, -5, 2.5f, 0};
const float kQuadNormals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
// The shared diagonal runs from pixel (16, 8) to (48, 24), so it passes y = 22 at x = 44 and y =
// 10 at x = 20. That puts (44, 11) in the first triangle only and (20, 21) in the second only.
constexpr int kLowerRight[2] = {44, 11};
constexpr int kUpperLeft[2] = {20, 21};

struct Rgb {
  int r, g, b;
};

struct RenderHandles : RendererFixture {
  // Begins a frame on a black background with lighting off and white as
  // the colour: whatever is drawn shows white.
  void BeginFrame() {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
    renderer->BeginScene(VARIANT_TRUE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->DisableRenderState(KSG_LIGHTING);
    renderer->SetColor(1, 1, 1, 1);
  }
  // Reads the frame drawn so far, then ends it.
  void EndFrame() {
    // The read must come before EndScene, which leaves no context current. A row is 64 * 3 = 192
    // bytes, a multiple of GL's default pack alignment of 4, so rows have no padding and At can
    // index them directly.
    pixels.assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    renderer->EndScene(VARIANT_FALSE);
  }
  // Rows start at the bottom of the window, so y counts upwards: (44, 11) is found at byte (11 *
  // 64 + 44) * 3 = 2244. Valid only after EndFrame has filled the pixels.
  Rgb At(const int (&xy)[2]) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(xy[1]) * kWidth + xy[0]) * 3];
    return {p[0], p[1], p[2]};
  }
  bool Lit(const int (&xy)[2]) const { return At(xy).r > 200; }

  // With existing 0 the renderer chooses the number; any other value asks for that number. The
  // shift is in world units and touches only the x of each vertex, hence the step of 3.
  ULONG CreateQuad(ULONG existing = 0, float shiftX = 0) {
    float vertices[12];
    std::memcpy(vertices, kQuadVertices, sizeof vertices);
    for (int i = 0; i < 12; i += 3) vertices[i] += shiftX;
    ULONG handle = 0;
    EXPECT_EQ(renderer->CreateRenderHandle(existing, 4, vertices, 4, const_cast<float*>(kQuadNormals), &handle),
              S_OK);
    return handle;
  }

  std::vector<uint8_t> pixels;
};

TEST_F(RenderHandles, CountFromOneAndNeverRepeatANumber) {
  ASSERT_TRUE(Initialize());
  BeginFrame();
  EXPECT_EQ(CreateQuad(), 1u);
  EXPECT_EQ(CreateQuad(), 2u);
  EXPECT_EQ(CreateQuad(7), 7u) << "a chosen number";
  EXPECT_EQ(CreateQuad(), 3u) << "a chosen number leaves the counter";
  EXPECT_EQ(CreateQuad(4), 4u);
  EXPECT_EQ(CreateQuad(), 5u) << "the counter passes a number the caller took";
  VARIANT_BOOL valid = VARIANT_TRUE;
  renderer->RenderHandleIsValid(0, &valid);
  EXPECT_EQ(valid, VARIANT_FALSE);
  renderer->RenderHandleIsValid(7, &valid);
  EXPECT_EQ(valid, VARIANT_TRUE);
  // 6 was never handed out although 7 was, so validity has to come from a lookup and not from
  // comparing with the highest number.
  renderer->RenderHandleIsValid(6, &valid);
  EXPECT_EQ(valid, VARIANT_FALSE);
  EXPECT_TRUE(renderer->RenderHandles().Find(1, renderer->CurrentWorld())->UsesBuffers())
      << "the window world keeps its meshes in vertex buffers";
  EndFrame();
}

TEST_F(RenderHandles, DrawTrianglesDrawsTheIndexListOrNothing) {
  ASSERT_TRUE(Initialize());
  struct Case {
    const char* what;
    std::vector<int> indices;
    bool reloadMissing;  // load a handle the world lacks before drawing
    // What the two probe pixels must show. One bad index stops the whole list: {0, 1, 2, 0, 2, 4}
    // begins with a good triangle, yet neither probe may light, as the vertices are 0 to 3.
    bool lowerRight, upperLeft;
  } cases[] = {
      {"six indices, two triangles", {0, 1, 2, 0, 2, 3}, false, true, true},
      {"three indices, one triangle", {0, 1, 2}, false, true, false},
      {"an index at the vertex count", {0, 1, 2, 0, 2, 4}, false, false, false},
      {"a negative index", {0, 1, 2, 0, 2, -1}, false, false, false},
      {"a handle the world lacks", {0, 1, 2, 0, 2, 3}, true, false, false},
      {"a list longer than the slices copies are drawn in", {}, false, true, true},
  };
  // The lower triangle 20,000 times, the upper one last.
  for (int i = 0; i < 20000; ++i) cases[5].indices.insert(cases[5].indices.end(), {0, 1, 2});
  // These three follow 60,000 indices of the lower triangle, so the upper probe lights only if the
  // very end of the list is drawn too.
  cases[5].indices.insert(cases[5].indices.end(), {0, 2, 3});
  for (bool buffers : {true, false}) {
    renderer->AllowVertexBuffers(buffers);
    for (Case& c : cases) {
      BeginFrame();
      // A record keeps the storage it was created with, so each case makes a new quad under the
      // current buffer setting.
      const ULONG handle = CreateQuad();
      ASSERT_EQ(renderer->RenderHandles().Find(handle, renderer->CurrentWorld())->UsesBuffers(), buffers);
      renderer->LoadRenderHandle(handle);
      // No record has the number 999. The failed load must also drop the quad loaded just before,
      // or the draw would light both probes.
      if (c.reloadMissing) renderer->LoadRenderHandle(999);
      renderer->DrawTriangles(static_cast<int>(c.indices.size()), c.indices.data());
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EndFrame();
      EXPECT_EQ(Lit(kLowerRight), c.lowerRight) << c.what << (buffers ? ", buffers" : ", copies");
      EXPECT_EQ(Lit(kUpperLeft), c.upperLeft) << c.what << (buffers ? ", buffers" : ", copies");
    }
  }
}

// While an array buffer is bound, GL takes a client pointer as an offset into that buffer. Drawing
// from copies after a record with buffers therefore works only if the binding is cleared first.
TEST_F(RenderHandles, CopiesDrawWhileAnotherRecordsBufferIsBound) {
  ASSERT_TRUE(Initialize());
  BeginFrame();
  const ULONG left = CreateQuad(0, -4);
  renderer->AllowVertexBuffers(false);  // as after a failed upload
  const ULONG right = CreateQuad(0, 4);
  ASSERT_TRUE(renderer->RenderHandles().Find(left, renderer->CurrentWorld())->UsesBuffers());
  ASSERT_FALSE(renderer->RenderHandles().Find(right, renderer->CurrentWorld())->UsesBuffers());
  int indices[] = {0, 1, 2, 0, 2, 3};
  renderer->LoadRenderHandle(left);
  renderer->DrawTriangles(6, indices);
  renderer->LoadRenderHandle(right);  // the left record's normal buffer is still bound here
  renderer->DrawTriangles(6, indices);
  EndFrame();
  // At 3.2 pixels a unit the left quad spans x from 3.2 to 35.2 and the right one from 28.8 to
  // 60.8. They overlap in the middle, so each probe sits near an outer edge where only one quad
  // can light it.
  EXPECT_TRUE(Lit({4, 16})) << "the left quad, from buffers";
  EXPECT_TRUE(Lit({60, 16})) << "the right quad, from its copies";
}

TEST_F(RenderHandles, ReleasingAWorldDeletesItsBuffers) {
  ASSERT_TRUE(Initialize());
  BeginFrame();
  // Copied by value, because the buffer names are still needed once the record has left the store.
  const GL_RenderRecord record = *renderer->RenderHandles().Find(CreateQuad(), renderer->CurrentWorld());
  EndFrame();
  ASSERT_TRUE(record.UsesBuffers());
  // A second Initialize starts with empty stores; the first world lives on.
  ASSERT_TRUE(Initialize());
  GL_World* first = renderer->WindowWorld();
  ASSERT_NE(first, renderer->CurrentWorld());
  // Buffer names belong to the context that made them, and wglGetProcAddress needs a current
  // context as well, so the question has to be asked in the first world's context.
  ASSERT_TRUE(first->context.makeCurrent());
  auto isBuffer = reinterpret_cast<PFNGLISBUFFERARBPROC>(wglGetProcAddress("glIsBufferARB"));
  ASSERT_NE(isBuffer, nullptr);
  EXPECT_FALSE(isBuffer(record.vertexBuffer));
  EXPECT_FALSE(isBuffer(record.normalBuffer));
  first->context.release();
}

using RenderTextures = RenderHandles;

TEST_F(RenderTextures, KeepTheirPixelsAndAreCopiedIntoTheOffscreenWorld) {
  ASSERT_TRUE(Initialize());
  // A red 2 x 2 texture.
  std::vector<BYTE> red(2 * 2 * 4);
  // Bytes 0 and 3 of each pixel are red and alpha; green and blue stay 0.
  for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  BeginFrame();
  ULONG texture = 0;
  renderer->CreateTextureHandle(0, 2, 2, red.data(), &texture);
  EXPECT_EQ(texture, 1u);
  UINT width = 0, height = 0;
  VARIANT_BOOL found = VARIANT_FALSE;
  renderer->GetTextureDimensions(texture, &width, &height, &found);
  EXPECT_EQ(found, VARIANT_TRUE);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  BYTE* data = nullptr;
  renderer->GetTextureData(texture, &data);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(data, red.data()) << "the renderer keeps its own copy";
  EXPECT_EQ(std::memcmp(data, red.data(), red.size()), 0);
  ULONG none = 77;
  renderer->CreateTextureHandle(0, 0, 0, nullptr, &none);
  EXPECT_EQ(none, 0u) << "no pixels, no texture";
  EndFrame();

  std::vector<uint32_t> bits(kWidth * kHeight, 0);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, -5, -5, -5, 5, 5, 5, VARIANT_TRUE);
  BeginFrame();
  VARIANT_BOOL valid = VARIANT_TRUE;
  renderer->TextureHandleIsValid(texture, &valid);
  EXPECT_EQ(valid, VARIANT_FALSE) << "not in the off-screen world until copied";
  ULONG copied = 0, missing = 55;
  // A number without pixels asks for that texture to be copied from the window world. Nothing is
  // stored under 42, so missing keeps its 55, whereas number 0 without pixels overwrote 77 with 0
  // above.
  renderer->CreateTextureHandle(texture, 0, 0, nullptr, &copied);
  renderer->CreateTextureHandle(42, 0, 0, nullptr, &missing);
  EXPECT_EQ(copied, texture);
  EXPECT_EQ(missing, 55u) << "nothing to copy leaves the answer alone";
  renderer->GetTextureData(copied, &data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, red.data(), red.size()), 0);
  renderer->RebindTexture(copied);
  ASSERT_TRUE(renderer->Textures().Find(copied, renderer->CurrentWorld())->created);
  // Sphere-mapped on a white quad, the texture's colour shows.
  const ULONG quad = CreateQuad();
  renderer->EnableSpheremapGeneration(copied);
  renderer->LoadRenderHandle(quad);
  int indices[] = {0, 1, 2, 0, 2, 3};
  renderer->DrawTriangles(6, indices);
  renderer->DisableSpheremapGeneration();
  EndFrame();
  const Rgb shown = At(kUpperLeft);
  // The quad itself is white, so a low green value proves that the texture coloured it;
  // untextured, green would be as high as red.
  EXPECT_GT(shown.r, 200);
  EXPECT_LT(shown.g, 40);
  renderer->StopAlternateRenderingContext();
  ks::gl::DeleteDC(memory);

  renderer->TextureHandleIsValid(texture, &valid);
  EXPECT_EQ(valid, VARIANT_TRUE) << "the window world's texture is intact";
}

}  // namespace
