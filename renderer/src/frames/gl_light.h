// GL_Light: one of the two lights of a renderer world (key and fill light).
//
// The world gives it its OpenGL light number and colours once, when the
// context is initialised (GL_World::SetUpLight); each frame the renderer
// enables it and sends its position under the current model-view matrix
// (DrawLight). A position with w = 0 is a direction.
#pragma once

#include "viewer3d/gl/gl_drawable.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

class GL_Light : public GL_Drawable {
 public:
  GL_Light() : GL_Drawable(-1.0) {}
  ~GL_Light() override = default;

  float position[4] = {-0.5f, 0.5f, 0.5f, 0.0f};
  float ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float specular[4] = {0.7f, 0.7f, 0.8f, 1.0f};
  GLenum lightNumber = GL_LIGHT0;
};
