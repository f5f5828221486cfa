#include "renderer/src/frames/gl_matrix_cache.h"

#include "renderer/src/frames/gl_band.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace {

static_assert(sizeof(GLint) == sizeof(int));

void ReadContext(double* modelView, double* projection, int* viewport) {
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  ksg::ReadBandViewport(viewport);
}

}  // namespace

void GL_MatrixCache::Capture() {
  // Without a current context the reads change nothing: the values stay
  // as they were, as they did before there was a cache.
  ReadContext(modelView, projection, viewport);
  context = wglGetCurrentContext();
  holds = context != nullptr;
}

bool GL_MatrixCache::Holds() const {
  if (!holds || context != wglGetCurrentContext()) return false;
#ifndef NDEBUG
  GL_MatrixCache now;
  ReadContext(now.modelView, now.projection, now.viewport);
  if (std::memcmp(now.modelView, modelView, sizeof modelView) != 0 ||
      std::memcmp(now.projection, projection, sizeof projection) != 0 ||
      std::memcmp(now.viewport, viewport, sizeof viewport) != 0) {
    std::fputs("KSGraphics: the matrix cache holds values the context no longer has: a renderer member changed a "
               "matrix or the viewport without a GL_MatrixChange\n",
               stderr);
    std::abort();
  }
#endif
  return true;
}
