/*
 * Sets up and tears down an OpenGL rendering context on a Windows device context and brackets
 * drawing with makeCurrent and release. Both constructors end in initialize, which works in
 * stages: pixel format, read-back, rendering context, capability probe. A failing stage stores its
 * number in status and ends the set-up, so a later stage can count on what the earlier ones left.
 * The released flag links makeCurrent, release and the destructor.
 */
#include "renderer/src/frames/gl_context.h"

#include "platform/gl/device_context.h"

#include <GL/gl.h>

#include <cstdio>

bool smoothLargePoints = false;

void ProbeSmoothLargePoints() {
  GLint range[2] = {0, 0};
  glGetIntegerv(GL_POINT_SIZE_RANGE, range);
  // Sizes from 1 to 10 span 9 and give true, 1 to 1 gives false. The zeroed array gives false when
  // the query writes nothing.
  smoothLargePoints = range[1] - range[0] >= 3;
}

namespace {

// The message the set-up gives when a pixel format lacks OpenGL; there is
// no message box in a headless process, so it goes to the error stream.
void ReportNoOpenGLSupport() { std::fputs("No OpenGL Support : GL_Context::initialize()\n", stderr); }

}  // namespace

PIXELFORMATDESCRIPTOR GL_Context::descriptorOf(int kind) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  d.nVersion = 1;
  d.dwFlags = kind == GL_PIXELFORMAT_BITMAP
                  ? PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_GENERIC_ACCELERATED
                  : PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_GENERIC_ACCELERATED;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 24;
  d.cDepthBits = 32;
  d.cStencilBits = 1;
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

GL_Context::GL_Context(HWND window_) : pixelFormatKind(GL_PIXELFORMAT_WINDOW), window(window_) {
  initialize(ks::gl::GetDC(window_));
}

// The window stays null here, so neither a failed set-up nor the destructor releases the caller's
// device context.
GL_Context::GL_Context(HDC deviceContext_, int pixelFormatKind_) : pixelFormatKind(pixelFormatKind_) {
  initialize(deviceContext_);
}

bool GL_Context::setupPixelFormat(HDC dc) {
  const PIXELFORMATDESCRIPTOR wanted = descriptorOf(pixelFormatKind);
  const int index = ChoosePixelFormat(dc, &wanted);
  if (index == 0) return false;
  PIXELFORMATDESCRIPTOR scratch{};
  DescribePixelFormat(dc, index, sizeof scratch, &scratch);
  if (!SetPixelFormat(dc, index, &wanted)) {
    pixelFormatRejected = true;
    return false;
  }
  return true;
}

void GL_Context::initialize(HDC dc) {
  deviceContext = nullptr;
  if (!setupPixelFormat(dc)) {
    status = 1;
    // A window's device context is given back even when it is not kept.
    if (window && dc) ks::gl::ReleaseDC(window, dc);
    return;
  }
  deviceContext = dc;
  const int format = GetPixelFormat(dc);
  if (format <= 0) {
    status = 2;
    return;
  }
  PIXELFORMATDESCRIPTOR described{};
  const int count = DescribePixelFormat(dc, format, sizeof described, &described);
  // The depth of the format in force, which may differ from the 32 bits asked for; SetupWorld
  // bases the clip range on it.
  depthBits = described.cDepthBits;
  if (!(described.dwFlags & PFD_SUPPORT_OPENGL)) ReportNoOpenGLSupport();
  if (count <= 0) {
    status = 3;
    return;
  }
  renderingContext = wglCreateContext(deviceContext);
  if (!renderingContext) {
    status = 4;
    return;
  }
  queryCapabilities();
}

bool GL_Context::makeCurrent() {
  // Cleared before the attempt, so a release after a failed attempt still runs and sets the flag
  // again.
  released = false;
  // Without a rendering context there is nothing to draw with; asking the
  // layer would only make no context current and report success.
  if (!renderingContext) return false;
  return wglMakeCurrent(deviceContext, renderingContext) == TRUE;
}

void GL_Context::release() {
  if (released) return;
  wglMakeCurrent(nullptr, nullptr);
  released = true;
}

void GL_Context::setDefaults() {
  if (!makeCurrent()) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDepthFunc(GL_LEQUAL);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glClearDepth(1.0);
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  release();
}

void GL_Context::queryCapabilities() {
  if (makeCurrent()) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDepthFunc(GL_LEQUAL);
    ProbeSmoothLargePoints();
  }
  release();
}

GL_Context::~GL_Context() {
  // Clears the released flag so that the release below does its work, and the context is no longer
  // current when it is deleted.
  makeCurrent();
  release();
  if (renderingContext) wglDeleteContext(renderingContext);
  renderingContext = nullptr;
  if (deviceContext && window) ks::gl::ReleaseDC(window, deviceContext);
  deviceContext = nullptr;
}
