/*
 * Runs five overlay drawing calls one after another inside a single open frame and checks that
 * each hands GL back as it found it: Capture before and after must give the same enable bits and
 * attribute stack depth. The frame, ruler and label are prepared before Begin, and the GL error
 * flag is read before End, while the context is still current.
 */
#include <functional>
#include <vector>

#include "renderer/tests/overlay_fixture.h"
#include "viewer3d/gl/gl_bitmap_label.h"
#include "viewer3d/gl/gl_reference_frame.h"
#include "viewer3d/gl/gl_ruler.h"

namespace {

using OverlayState = OverlayFixture;

TEST_F(OverlayState, DecorationsFramesAndLabelsRestoreEnableBitsAndAttributeStack) {
  ASSERT_TRUE(initialized);
  GL_ReferenceFrame frame;
  frame.SetState(0x1FFFF);  // every part, all axes emphasised
  GL_Ruler ruler(15, 100);
  ruler.SetRectangle(0, 0, kWidth, kHeight);
  ruler.SetWorldWindow(-10, 10, -5, 5, -1, 1);
  ruler.ComputeTicks();
  ruler.SetTracking(true);
  ruler.OnMouseMove(80, 40);
  GL_BitmapLabel label(nullptr, 0.5f, 0.5f, 0.5f);
  std::vector<BYTE> picture(8 * 8 * 4, 255);
  label.SetBitmap(picture.data(), 8, 8);
  const std::function<void()> members[] = {
      [&] { renderer->DrawReferenceFrame(Of(&frame), 1.0f); },
      [&] { renderer->DrawRuler(Of(&ruler), 1.0f); },
      [&] { renderer->DrawViewportOutline(Of(viewport.get()), VARIANT_TRUE, 2); },
      [&] { renderer->DrawViewportBorder(Of(viewport.get()), 3); },
      [&] {
        renderer->BeginDrawLabel();
        renderer->DrawBitmapLabel(Of(&label), 1.0f);
        renderer->EndDrawLabel();
      },
  };
  Begin();
  for (size_t i = 0; i < std::size(members); ++i) {
    // Captured again for each member, so one that leaks state fails under its own index and not
    // under those that follow.
    const GlState before = Capture();
    members[i]();
    EXPECT_TRUE(Capture() == before) << "member " << i;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  End();
  EXPECT_FALSE(frame.AreLabelsPlaced()) << "drawing clears the changed flag";
}

}  // namespace
