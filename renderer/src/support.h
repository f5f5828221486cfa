// Small routines the renderer's members share: the translation of the
// interface's enumerations into OpenGL values, the extension-string test and
// the conversion of a window mouse position into viewport coordinates.
#pragma once

#include <string_view>

#include "renderer/iks_graphics.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace ksg {

// Values outside each enumeration fall to GL_ONE, GL_FRONT, GL_LIGHTING.
GLenum BlendFactorToGL(BlendFactor factor);
GLenum FaceToGL(FaceMode face);
GLenum RenderStateToGL(RenderState state);
// KSG_AMBIENT, KSG_SPECULAR; anything else GL_DIFFUSE.
GLenum MaterialPropertyToGL(MaterialProperty property);
// KSG_POINT, KSG_LINE; anything else GL_FILL.
GLenum RasterModeToGL(RasterMode mode);
// 1..7 as named; 0 and anything else GL_POINTS.
GLenum PrimitiveModeToGL(PrimitiveMode mode);
// KSG_LESS, KSG_LESS_EQUAL; anything else GL_ALWAYS.
GLenum DepthFunctionToGL(DepthFunction function);
// The glClear mask of a BufferType bit set (unknown bits dropped).
GLbitfield BufferBitsToGL(unsigned bits);

// Whether `name` is a whole word of the blank-separated `extensions`; a
// name that is empty or holds a blank never is.
bool ExtensionListed(std::string_view extensions, std::string_view name);

// A window position (pixels, y from the top of a window `windowHeight`
// high) as coordinates of the viewport at (viewportX, viewportY), y up.
struct ViewportPoint {
  int x;
  int y;
};
ViewportPoint WindowToViewport(int x, int y, float windowHeight, int viewportX, int viewportY);

}  // namespace ksg
