// The process-wide EGL display that every context of this layer uses:
// desktop OpenGL, one RGBA8 + depth 24 + stencil 8 configuration. Headless
// it is the Mesa surfaceless platform (no display server needed, pbuffers
// only); with a display back end installed before the first context that
// offers a native X display (platform/ui/x11), the X11 platform of that
// display, whose configuration draws into pbuffers and windows alike.
#pragma once

#include <EGL/egl.h>

#include <string>

namespace ks::gl {

struct EglDisplay {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  bool ready = false;
  bool onScreen = false;  // the X11 platform: windows get window surfaces
  std::string failure;  // why the display could not be opened

  // Opens the display on first use; later calls return the same object.
  static const EglDisplay& Get();
};

}  // namespace ks::gl
