/*
 * Opens the process's one EGL display in a fixed order: surfaceless display, initialisation
 * between the two driver notices, desktop OpenGL as the API, then the configuration. The first
 * step that fails leaves its reason in `failure` and `ready` false. Open runs once, so a failure
 * is not retried and later callers see the same result.
 */
#include "platform/gl/src/egl_display.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <mutex>

#include "platform/gl/src/driver_loading.h"

namespace ks::gl {
namespace {

// Reading the EGL error also resets it, so this must run before any other EGL call follows the
// failed one.
std::string EglFailure(const char* step) {
  char text[96];
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", step, static_cast<unsigned>(eglGetError()));
  return text;
}

EGLDisplay OpenSurfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

void Open(EglDisplay& out) {
  out.display = OpenSurfacelessDisplay();
  if (out.display == EGL_NO_DISPLAY) {
    out.failure = "no surfaceless EGL display (eglGetPlatformDisplayEXT)";
    return;
  }
  EGLint major = 0, minor = 0;
  // The driver loads here and reads its rasterizer thread count once.
  DriverLoading();
  const EGLBoolean initialized = eglInitialize(out.display, &major, &minor);
  DriverLoaded();
  // Tested after DriverLoaded so that the environment is restored on failure too; that call uses
  // no EGL, so the error code is still eglInitialize's.
  if (!initialized) {
    out.failure = EglFailure("eglInitialize");
    return;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    out.failure = EglFailure("eglBindAPI(EGL_OPENGL_API)");
    return;
  }
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                               EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                               EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                               EGL_DEPTH_SIZE,   24,              EGL_STENCIL_SIZE,    8,
                               EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as well.
  if (!eglChooseConfig(out.display, attributes, &out.config, 1, &count) || count < 1) {
    out.failure = "no EGL configuration with RGBA8, depth 24 and stencil 8 for desktop OpenGL";
    return;
  }
  out.ready = true;
}

}  // namespace

const EglDisplay& EglDisplay::Get() {
  // Never destroyed: targets and contexts may still be released while the
  // process exits.
  static EglDisplay* instance = new EglDisplay;
  static std::once_flag once;
  std::call_once(once, [] { Open(*instance); });
  return *instance;
}

}  // namespace ks::gl
