/*
 * Checks the renderer's small helpers, which are plain functions: extension lookup,
 * window-to-viewport conversion and the mapping of the interface's enumerations to OpenGL
 * constants. No test here needs a window or a GL context.
 */
#include <gtest/gtest.h>

#include "renderer/src/support.h"

namespace {

// A name counts only between spaces or the ends of the list, so a longer word that starts or ends
// with it is no match, and the search must go on past such a word. An empty name is never listed,
// nor is one containing a space, even when it equals the whole list.
TEST(ExtensionListed, MatchesWholeWordsOnly) {
  constexpr const char* kName = "GL_ARB_vertex_buffer_object";
  struct Case {
    const char* extensions;
    const char* name;
    bool listed;
  } cases[] = {
      {"GL_A GL_ARB_vertex_buffer_object GL_B", kName, true},
      {"GL_ARB_vertex_buffer_object GL_B", kName, true},
      {"GL_A GL_ARB_vertex_buffer_object", kName, true},
      {"GL_ARB_vertex_buffer_object", kName, true},
      {"GL_ARB_vertex_buffer_object_rgb32 GL_B", kName, false},
      {"GL_A XGL_ARB_vertex_buffer_object", kName, false},
      // A partial occurrence first, the real one later.
      {"GL_ARB_vertex_buffer_objects GL_ARB_vertex_buffer_object", kName, true},
      {"", kName, false},
      {"GL_A GL_B", "", false},
      {"GL_A GL_B", "GL_A GL_B", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ksg::ExtensionListed(c.extensions, c.name), c.listed) << c.extensions;
}

TEST(WindowToViewport, CountsUpFromTheViewportsLowerEdge) {
  // The y axis is turned over: x = 10 - 5 = 5, and y = 300 - 0 - 20 = 280.
  const ksg::ViewportPoint at = ksg::WindowToViewport(10, 0, 300.0f, 5, 20);
  EXPECT_EQ(at.x, 5);
  EXPECT_EQ(at.y, 280);
}

// Each mapping has its own fallback, for negative values too: face -1 becomes GL_FRONT. The named
// enumerators show that valid values still get their own constant.
TEST(EnumerationMapping, ValuesOutsideAnEnumerationTakeTheDefault) {
  EXPECT_EQ(ksg::BlendFactorToGL(static_cast<BlendFactor>(3)), static_cast<GLenum>(GL_ONE));
  EXPECT_EQ(ksg::BlendFactorToGL(KSG_ONE_MINUS_SRC_ALPHA), static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_EQ(ksg::FaceToGL(static_cast<FaceMode>(-1)), static_cast<GLenum>(GL_FRONT));
  EXPECT_EQ(ksg::RenderStateToGL(static_cast<RenderState>(16)), static_cast<GLenum>(GL_LIGHTING));
  EXPECT_EQ(ksg::RenderStateToGL(KSG_CLIP_PLANE), static_cast<GLenum>(GL_CLIP_PLANE0));
  EXPECT_EQ(ksg::PrimitiveModeToGL(static_cast<PrimitiveMode>(8)), static_cast<GLenum>(GL_POINTS));
  EXPECT_EQ(ksg::DepthFunctionToGL(KSG_ALWAYS), static_cast<GLenum>(GL_ALWAYS));
  EXPECT_EQ(ksg::MaterialPropertyToGL(static_cast<MaterialProperty>(7)), static_cast<GLenum>(GL_DIFFUSE));
  EXPECT_EQ(ksg::RasterModeToGL(static_cast<RasterMode>(9)), static_cast<GLenum>(GL_FILL));
}

TEST(EnumerationMapping, ClearBitsKeepOnlyKnownBuffers) {
  EXPECT_EQ(ksg::BufferBitsToGL(3), static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
  EXPECT_EQ(ksg::BufferBitsToGL(8), 0u);
  // Unknown bits are dropped one by one: 16 disappears while 4 still selects the stencil buffer.
  EXPECT_EQ(ksg::BufferBitsToGL(4 | 16), static_cast<GLbitfield>(GL_STENCIL_BUFFER_BIT));
}

}  // namespace
