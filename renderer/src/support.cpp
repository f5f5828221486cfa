/*
 * Pure functions of their arguments: they read no OpenGL state, so they need no current context.
 * The enumeration switches report no errors; a value without a case silently takes the default
 * branch, so a new enumerator needs its own case. The two remaining routines do plain text search
 * and integer arithmetic.
 */
#include "renderer/src/support.h"

namespace ksg {

GLenum BlendFactorToGL(BlendFactor factor) {
  switch (factor) {
    case KSG_SRC_ALPHA: return GL_SRC_ALPHA;
    case KSG_ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
  }
}

GLenum FaceToGL(FaceMode face) {
  switch (face) {
    case KSG_BACK: return GL_BACK;
    case KSG_FRONT_AND_BACK: return GL_FRONT_AND_BACK;
    default: return GL_FRONT;
  }
}

GLenum RenderStateToGL(RenderState state) {
  switch (state) {
    case KSG_DEPTH_TEST: return GL_DEPTH_TEST;
    case KSG_NORMALIZE: return GL_NORMALIZE;
    case KSG_BLEND: return GL_BLEND;
    case KSG_LINE_SMOOTH: return GL_LINE_SMOOTH;
    case KSG_POINT_SMOOTH: return GL_POINT_SMOOTH;
    case KSG_POLYGON_OFFSET_FILL: return GL_POLYGON_OFFSET_FILL;
    // Reaches only the first clip plane; the others have no enumerator here.
    case KSG_CLIP_PLANE: return GL_CLIP_PLANE0;
    case KSG_STENCIL_TEST: return GL_STENCIL_TEST;
    case KSG_CULL_FACE: return GL_CULL_FACE;
    case KSG_LINE_STIPPLE: return GL_LINE_STIPPLE;
    case KSG_COLOR_LOGIC_OP: return GL_COLOR_LOGIC_OP;
    case KSG_SCISSOR_TEST: return GL_SCISSOR_TEST;
    case KSG_TEXTURE_2D: return GL_TEXTURE_2D;
    case KSG_COLOR_MATERIAL: return GL_COLOR_MATERIAL;
    default: return GL_LIGHTING;
  }
}

GLenum MaterialPropertyToGL(MaterialProperty property) {
  switch (property) {
    case KSG_AMBIENT: return GL_AMBIENT;
    case KSG_SPECULAR: return GL_SPECULAR;
    default: return GL_DIFFUSE;
  }
}

GLenum RasterModeToGL(RasterMode mode) {
  switch (mode) {
    case KSG_POINT: return GL_POINT;
    case KSG_LINE: return GL_LINE;
    default: return GL_FILL;
  }
}

GLenum PrimitiveModeToGL(PrimitiveMode mode) {
  switch (mode) {
    case KSG_LINES: return GL_LINES;
    case KSG_LINE_STRIP: return GL_LINE_STRIP;
    case KSG_TRIANGLES: return GL_TRIANGLES;
    case KSG_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case KSG_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case KSG_QUADS: return GL_QUADS;
    case KSG_POLYGON: return GL_POLYGON;
    default: return GL_POINTS;
  }
}

GLenum DepthFunctionToGL(DepthFunction function) {
  switch (function) {
    case KSG_LESS: return GL_LESS;
    case KSG_LESS_EQUAL: return GL_LEQUAL;
    default: return GL_ALWAYS;
  }
}

// Tests each bit separately, so the interface's bit values need not equal OpenGL's.
GLbitfield BufferBitsToGL(unsigned bits) {
  GLbitfield mask = 0;
  if (bits & KSG_COLOR_BUFFER) mask |= GL_COLOR_BUFFER_BIT;
  if (bits & KSG_DEPTH_BUFFER) mask |= GL_DEPTH_BUFFER_BIT;
  if (bits & KSG_STENCIL_BUFFER) mask |= GL_STENCIL_BUFFER_BIT;
  return mask;
}

bool ExtensionListed(std::string_view extensions, std::string_view name) {
  // Without the empty test, an empty name would match an empty list at position 0.
  if (name.empty() || name.find(' ') != std::string_view::npos) return false;
  // A hit inside a longer word is passed over and the search goes on. For "GL_EXT_texture" in
  // "GL_EXT_texture3D GL_EXT_texture", the hit at 0 ends before '3' and fails; the one at 17 ends
  // the string and succeeds.
  for (size_t at = extensions.find(name); at != std::string_view::npos; at = extensions.find(name, at + 1)) {
    const size_t end = at + name.size();
    // Testing for position 0 first keeps at - 1 from wrapping below zero.
    const bool starts = at == 0 || extensions[at - 1] == ' ';
    const bool ends = end == extensions.size() || extensions[end] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

ViewportPoint WindowToViewport(int x, int y, float windowHeight, int viewportX, int viewportY) {
  // The height loses its fraction before the subtraction. With height 600 and the viewport at (10,
  // 20), the position (110, 50) becomes (100, 530). Nothing is clamped, so points outside the
  // viewport can come out negative.
  return {x - viewportX, static_cast<int>(windowHeight) - y - viewportY};
}

}  // namespace ksg
