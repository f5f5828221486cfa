// The drawing objects cross module boundaries as addresses and are read by
// field order (the renderer and the 3D control are built apart), so the
// order of their fields is fixed: these tests pin it through the members
// that hand out the fields themselves.
#include <gtest/gtest.h>

#include <cstdint>

#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_grid.h"
#include "viewer3d/gl/gl_reference_frame.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

// Whether the fields lie at increasing addresses, each after the object's
// start (its table pointer comes first).
::testing::AssertionResult InOrder(const void* object, std::initializer_list<const void*> fields) {
  uintptr_t last = reinterpret_cast<uintptr_t>(object);
  int i = 0;
  for (const void* field : fields) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(field);
    if (at <= last) return ::testing::AssertionFailure() << "field " << i << " is out of order";
    last = at;
    ++i;
  }
  return ::testing::AssertionSuccess();
}

TEST(GLObjectLayout, FieldsKeepTheirOrder) {
  GL_Camera camera;
  EXPECT_TRUE(InOrder(&camera, {&camera.GetTarget(), &camera.GetEye(), &camera.GetUp(), &camera.GetFrame(),
                                &camera.GetSpaceWindow()}));
  GL_Viewport viewport(0, 0, 10, 10, &camera, 0);
  EXPECT_TRUE(InOrder(&viewport, {viewport.GetModelViewMatrix(), viewport.GetProjectionMatrix(),
                                  &viewport.GetHighlightColor(), &viewport.GetShadowColor(), &viewport.GetFaceColor(),
                                  &viewport.GetTextColor(), &viewport.GetGrid(), &viewport.GetRuler()}));
  const GL_Grid& grid = viewport.GetGrid();
  EXPECT_TRUE(InOrder(&grid, {&grid.GetLineColor(), &grid.GetBackgroundColor(), &grid.GetLevelColor(0),
                              &grid.GetLevelColor(2)}));
  GL_ReferenceFrame frame;
  EXPECT_TRUE(InOrder(&frame, {&frame.GetFrame(), &frame.GetColor(), &frame.GetLabel(0), &frame.GetLabel(2)}));
}

}  // namespace
