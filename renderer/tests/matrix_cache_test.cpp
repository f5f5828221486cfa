// GetScreenCoordinates answers from the renderer's matrix cache: after each
// kind of member that changes a matrix, the viewport or the current
// context, its answer is that of the context's own state, never the one
// cached before the change.
#include <functional>
#include <vector>

#include "platform/com/bstr.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "renderer/tests/renderer_fixture.h"
#include "viewer3d/gl/gl_bitmap_label.h"
#include "viewer3d/gl/gl_raster_text.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

struct Screen {
  double x = 0, y = 0, z = 0;
};

// Off the origin on each axis, because a pure scaling would leave a point at the origin where it
// was and hide a stale answer.
constexpr double kPoint[3] = {3, 1.5, 0.5};

// Besides asking for the answer, a call before a change fills the cache with the values that must
// not survive it.
Screen Projected(Renderer& r) {
  Screen s;
  EXPECT_EQ(r.GetScreenCoordinates(kPoint[0], kPoint[1], kPoint[2], &s.x, &s.y, &s.z), S_OK);
  return s;
}

// The projection through the current context's own matrices and viewport.
Screen Truth() {
  // Read back from OpenGL itself, so nothing the renderer holds can enter the result.
  double modelView[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  Screen s;
  gluProject(kPoint[0], kPoint[1], kPoint[2], modelView, projection, viewport, &s.x, &s.y, &s.z);
  return s;
}

// Compares without tolerance: a stale answer may lie close to the right one, and both sides are
// expected to agree to the last bit.
bool Same(const Screen& a, const Screen& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

struct MatrixCache : RendererFixture {
  // Leaves the frame open, so the caller works inside it and has to call EndScene. A failed ASSERT
  // returns from this helper only, not from the calling test.
  void Frame() {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
  }
  // An off-screen world half the window's size, its frame begun.
  void StartOffscreen() {
    renderer->StartAlternateRenderingContext(memory, kWidth / 2, kHeight / 2, -5, -5, -5, 5, 5, 5, VARIANT_TRUE);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
  }
  // The body runs before the members are destroyed, so the pixels still exist while their device
  // context is deleted.
  ~MatrixCache() override { ks::gl::DeleteDC(memory); }

  // Must stay declared before memory, whose initialiser takes the address of these pixels. Half
  // the width times half the height is a quarter of the window: 32 x 16 = 64 x 32 / 4.
  std::vector<uint32_t> bits = std::vector<uint32_t>(kWidth * kHeight / 4, 0);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth / 2, kHeight / 2);
};

TEST_F(MatrixCache, NoChangeOutlivesTheCachedProjection) {
  ASSERT_TRUE(Initialize());
  // Column by column, as OpenGL stores matrices: the last four numbers move x by 2 and y by 1.
  float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 1, 0, 1};
  float squeeze[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GL_RasterText raster;
  raster.SetPositionAndText(GP_Point<double>(-2, 1, 0), ks::Bstr(u"Ab"));
  GL_StrokeText stroke;
  stroke.SetPositionAndText(GP_Point<double>(1, -1, 0), ks::Bstr(u"Cd"));
  GL_Viewport corner(0, 0, kWidth / 2, kHeight / 2, &camera, 0);
  Renderer& r = *renderer;
  auto none = [] {};
  struct Case {
    const char* change;
    std::function<void()> before;  // runs before the cache is filled
    std::function<void()> change_;
    bool moves;  // the change moves the point on the screen
  };
  const Case cases[] = {
      {"model-view matrix pushed", none, [&] { r.PushMatrix(KSG_MODELVIEW, shift); }, true},
      {"projection matrix pushed", none, [&] { r.PushMatrix(KSG_PROJECTION, squeeze); }, true},
      {"translation pushed", none, [&] { r.PushTranslation(KSG_MODELVIEW, 0, 2, 0); }, true},
      {"matrix popped", [&] { r.PushTranslation(KSG_MODELVIEW, 1, 0, 0); }, [&] { r.PopMatrix(KSG_MODELVIEW); },
       true},
      {"viewport set", none, [&] { r.SetViewport(4, 2, 40, 20); }, true},
      {"attributes popped restore the viewport",
       [&] {
         // The small viewport is the one the cache gets filled with; the pop must bring back the
         // full one.
         r.PushAttributes(GL_VIEWPORT_BIT);
         r.SetViewport(0, 0, 16, 16);
       },
       [&] { r.PopAttributes(); }, true},
      {"label bracket restores the viewport",
       [&] {
         r.BeginDrawLabel();
         r.SetViewport(0, 0, 16, 16);
       },
       [&] { r.EndDrawLabel(); }, true},
      {"screen space entered", none, [&] { r.EnableScreenSpace(VARIANT_FALSE); }, true},
      {"screen space left", [&] { r.EnableScreenSpace(VARIANT_TRUE); }, [&] { r.DisableScreenSpace(); }, true},
      {"frame set up for another viewport", none,
       [&] {
         VARIANT_BOOL ok = VARIANT_FALSE;
         r.SetupWorld(reinterpret_cast<LONG*>(&corner), VARIANT_FALSE, &ok);
       },
       true},
      {"off-screen world made current", none, [&] { StartOffscreen(); }, true},
      {"window world made current again", [&] { StartOffscreen(); },
       [&] {
         // The cached answer belongs to the off-screen world here. Its frame ends before that
         // world is stopped, and Frame then opens a new one on the window's world.
         r.EndScene(VARIANT_FALSE);
         r.StopAlternateRenderingContext();
         Frame();
       },
       true},
      // Members that change matrices and restore them before returning.
      {"raster text drawn", none, [&] { r.DrawRasterText(reinterpret_cast<LONG*>(&raster), 1.0f); }, false},
      {"stroke text drawn", none, [&] { r.DrawStrokeText(reinterpret_cast<LONG*>(&stroke)); }, false},
      {"viewport outline drawn", none, [&] { r.DrawViewportOutline(Viewport(), VARIANT_TRUE, 2); }, false},
      {"frame closed", none, [&] { r.CloseWorld(Viewport(), VARIANT_FALSE, VARIANT_TRUE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Frame();
    c.before();
    const Screen cached = Projected(r);
    // If the answer were already wrong before the change, the comparison after it would prove
    // nothing.
    ASSERT_TRUE(Same(cached, Truth()));
    c.change_();
    const Screen now = Projected(r);
    EXPECT_TRUE(Same(now, Truth())) << "answered (" << now.x << ", " << now.y << ", " << now.z << ")";
    // Tests the case as well: a change meant to move the point has to move it, or a stale answer
    // would pass unnoticed.
    EXPECT_EQ(!Same(now, cached), c.moves);
    r.EndScene(VARIANT_FALSE);
    // A case that ends off-screen leaves the window's world parked, and the next Frame needs it
    // current again.
    if (r.ParkedWorld()) r.StopAlternateRenderingContext();
  }
}

TEST_F(MatrixCache, LabelsAnchorWithTheMatricesLastCaptured) {
  // BeginDrawLabel captures the matrices; a projection after a change
  // captures them again, and one answered from held values keeps them.
  ASSERT_TRUE(Initialize());
  Frame();
  GL_BitmapLabel label(nullptr, 0, 0, 0);
  label.SetAnchor(GP_Point<double>(0, 0, 0));  // the window centre, pixel (32, 16)
  auto anchoredAt = [&] {
    renderer->DrawBitmapLabel(reinterpret_cast<LONG*>(&label), 1.0f);
    return label.GetWindowPosition().x;
  };
  renderer->BeginDrawLabel();
  renderer->PushTranslation(KSG_MODELVIEW, 2, 0, 0);  // 6.4 pixels to the right
  // The push alone does not reach the labels, which still use the matrices captured by
  // BeginDrawLabel.
  EXPECT_EQ(anchoredAt(), 32);
  Projected(*renderer);
  // Answered from the held values, this second call must leave the new capture in place.
  Projected(*renderer);
  // 32 + 2 x 3.2 = 38.4, and the tolerance of one pixel admits the label's snapped position, 38.
  EXPECT_NEAR(anchoredAt(), 38.4, 1);
  renderer->PopMatrix(KSG_MODELVIEW);
  renderer->EndDrawLabel();
  renderer->EndScene(VARIANT_FALSE);
}

}  // namespace
