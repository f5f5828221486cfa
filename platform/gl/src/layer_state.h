// The live handles of the OpenGL layer: device contexts, headless windows and
// rendering contexts, looked up by handle so that a stale or foreign handle is
// refused instead of followed. One lock guards the tables; each thread keeps
// its own current device context and rendering context.
#pragma once

#include <EGL/egl.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gl/handles.h"
#include "platform/gl/src/target.h"

namespace ks::gl {

struct RenderingContext {
  EGLContext egl = EGL_NO_CONTEXT;
  int pixelFormat = 0;
  std::thread::id currentOn;  // default id: current on no thread
};

struct LayerState {
  std::recursive_mutex lock;
  std::map<HDC, std::unique_ptr<BitmapTarget>> bitmaps;
  std::map<HWND, std::unique_ptr<WindowTarget>> windows;
  std::map<HGLRC, std::unique_ptr<RenderingContext>> contexts;

  static LayerState& Get();
  // The target of a device context, or null for an unknown handle.
  Target* Find(HDC dc);
  RenderingContext* Find(HGLRC context);
};

// The calling thread's current pair (both null when nothing is current).
struct ThreadCurrent {
  HDC dc = nullptr;
  HGLRC context = nullptr;
};
ThreadCurrent& Current();

// Records why a call failed (read back with ks::gl::LastFailure).
void SetFailure(std::string text);
// Records the failure and gives the 0 / FALSE result of the failing call.
inline int Fail(std::string text) {
  SetFailure(std::move(text));
  return 0;
}
inline std::nullptr_t FailNull(std::string text) {
  SetFailure(std::move(text));
  return nullptr;
}

// The device context handle of a window's target.
inline HDC WindowDC(WindowTarget* target) { return reinterpret_cast<HDC>(target); }

// Gives the target its window's client size when that changed (making the
// calling thread's context current on the new drawing surface when it drew
// into the old one); true when it changed.
bool FollowClientSize(LayerState& state, WindowTarget* target);

}  // namespace ks::gl
