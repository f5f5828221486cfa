// The process-wide EGL display that every context of this layer uses:
// desktop OpenGL, one RGBA8 + depth 24 + stencil 8 configuration, on the
// Mesa surfaceless platform (no display server needed, pbuffers only). On
// a display, windows show their frames through the display back end
// (WindowTarget).
#pragma once

#include <EGL/egl.h>

#include <string>

namespace ks::gl {

struct EglDisplay {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  bool ready = false;
  std::string failure;  // why the display could not be opened

  // Opens the display on first use; later calls return the same object.
  static const EglDisplay& Get();
};

}  // namespace ks::gl
