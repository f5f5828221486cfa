/*
 * Implements the wgl calls for creating, deleting, switching and presenting rendering contexts on
 * top of EGL. The usual path is a device context with a pixel format, then a context created for
 * it, made current and drawn with. The finished pixels reach the target through SwapBuffers or,
 * for a bitmap, also when the context is released. Calls that look up a handle hold the layer
 * lock, while the current pair of context and device context is recorded per thread.
 */
#include <EGL/egl.h>

#include "platform/gl/src/egl_display.h"
#include "platform/gl/src/layer_state.h"
#include "platform/gl/src/wgl_current.h"
#include "platform/gl/wgl.h"

namespace ks::gl {

void MakeNothingCurrent(LayerState& state) {
  ThreadCurrent& current = Current();
  if (!current.context) return;
  // The copy must come before eglMakeCurrent below, because ReceivePixels reads the framebuffer of
  // the context that is still current. A window is skipped: its pixels change at SwapBuffers, so
  // an unswapped frame is not shown.
  if (Target* target = state.Find(current.dc); target && !target->IsWindow()) target->ReceivePixels();
  if (RenderingContext* context = state.Find(current.context)) context->currentOn = std::thread::id();
  eglMakeCurrent(EglDisplay::Get().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  current = ThreadCurrent();
}

}  // namespace ks::gl

using namespace ks::gl;

HGLRC wglCreateContext(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return FailNull("wglCreateContext: unknown device context");
  if (target->pixelFormat == 0) return FailNull("wglCreateContext: the device context has no pixel format");
  if (!target->EnsureSurface()) return FailNull("wglCreateContext: the drawing surface could not be made");
  // A compatibility profile keeps immediate mode and the fixed pipeline.
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                               EGL_NONE};
  const EglDisplay& egl = EglDisplay::Get();
  EGLContext native = eglCreateContext(egl.display, egl.config, EGL_NO_CONTEXT, attributes);
  if (native == EGL_NO_CONTEXT) return FailNull("wglCreateContext: eglCreateContext refused");
  auto context = std::make_unique<RenderingContext>();
  context->egl = native;
  // Kept so that wglMakeCurrent can refuse a device context whose format differs.
  context->pixelFormat = target->pixelFormat;
  // The handle is the object's own address, taken before the move below. Moving the unique_ptr
  // leaves the object in place, so the handle stays valid until wglDeleteContext erases the entry.
  HGLRC handle = reinterpret_cast<HGLRC>(context.get());
  state.contexts.emplace(handle, std::move(context));
  return handle;
}

BOOL wglDeleteContext(HGLRC handle) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  RenderingContext* context = state.Find(handle);
  if (!context) return Fail("wglDeleteContext: unknown rendering context");
  // Releasing here clears currentOn, so the check that follows fails just for a context held by
  // another thread.
  if (Current().context == handle) MakeNothingCurrent(state);
  if (context->currentOn != std::thread::id())
    return Fail("wglDeleteContext: the context is current on another thread");
  eglDestroyContext(EglDisplay::Get().display, context->egl);
  state.contexts.erase(handle);
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  if (!handle) {
    MakeNothingCurrent(state);
    return TRUE;
  }
  RenderingContext* context = state.Find(handle);
  Target* target = state.Find(dc);
  if (!context || !target) return Fail("wglMakeCurrent: unknown device context or rendering context");
  if (target->pixelFormat != context->pixelFormat)
    return Fail("wglMakeCurrent: the device context has another pixel format than the context");
  ThreadCurrent& current = Current();
  // Making the same pair current again is a no-op: no pixels are copied and the surface is left
  // alone.
  if (current.context == handle && current.dc == dc) return TRUE;
  if (context->currentOn != std::thread::id() && context->currentOn != std::this_thread::get_id())
    return Fail("wglMakeCurrent: the context is current on another thread");
  // From here on the previous pair is gone. If a later step fails, the thread is left with nothing
  // current rather than with its old context.
  MakeNothingCurrent(state);
  if (target->IsWindow()) FollowClientSize(state, static_cast<WindowTarget*>(target));
  if (!target->EnsureSurface()) return Fail("wglMakeCurrent: the drawing surface could not be made");
  MakeNothingCurrent(state);
  const EglDisplay& egl = EglDisplay::Get();
  if (!eglMakeCurrent(egl.display, target->Surface(), target->Surface(), context->egl))
    return Fail("wglMakeCurrent: eglMakeCurrent refused");
  context->currentOn = std::this_thread::get_id();
  current.dc = dc;
  current.context = handle;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return Current().context; }

HDC wglGetCurrentDC() { return Current().dc; }

void* wglGetProcAddress(const char* name) {
  if (!name) return nullptr;
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

BOOL SwapBuffers(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return Fail("SwapBuffers: unknown device context");
  // ReceivePixels reads from the calling thread's current context, so a swap of any other device
  // context would pick up the wrong drawing.
  if (Current().dc != dc) return Fail("SwapBuffers: no context of this thread is current on the device context");
  target->ReceivePixels();
  // The next frame of a window is drawn at the window's size of now.
  if (target->IsWindow()) FollowClientSize(state, static_cast<WindowTarget*>(target));
  return TRUE;
}
