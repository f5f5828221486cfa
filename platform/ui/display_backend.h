// The seam for presenting windows on a real display. The window layer keeps
// every window in memory and tells an installed back end what changed; an
// X11 back end (platform/ui/x11) maps windows, copies their surfaces to the
// screen and turns its events into posted messages. With none installed
// (the default) the layer runs headless.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

class KS_PLATFORM_API DisplayBackend {
 public:
  virtual ~DisplayBackend();
  virtual void WindowCreated(HWND window) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  // Shown, hidden, moved, sized or given a new text.
  virtual void WindowChanged(HWND window) = 0;
  // The window's surface holds new pixels (after EndPaint or ReleaseDC).
  virtual void WindowPainted(HWND window) = 0;
  // The calling thread's capture went to `capture` (null: released).
  virtual void CaptureChanged(HWND capture);
  // The calling thread set its cursor (null: none).
  virtual void CursorChanged(HCURSOR cursor);
  // The calling thread's message loop is about to wait for messages: what
  // the back end kept back from the display (as the two calls above may) is
  // sent now.
  virtual void Idle();
  // The character the display's keyboard layout gives for a key press the
  // back end posted; false leaves it to the layer's own table.
  virtual bool KeyCharacter(const MSG& keyDown, WCHAR* character);
  // For native drawing on the display: the native display (an Xlib Display*
  // of its own) and a window's native drawable; null and 0 when there are none.
  virtual void* NativeDisplay();
  virtual uintptr_t NativeWindow(HWND window);
  // OpenGL draws the window from now on: the screen shows the frames the
  // OpenGL layer presents (OpenGlFramePresented), never what GDI leaves in
  // its surface between them.
  virtual void DrawnByOpenGl(HWND window);
  // A frame of OpenGL is in the window's surface: show it.
  virtual void OpenGlFramePresented(HWND window);
};

// Null goes back to headless. Install before creating windows.
KS_PLATFORM_API void SetDisplayBackend(DisplayBackend* backend);
KS_PLATFORM_API DisplayBackend* CurrentDisplayBackend();

// Copies the window's client pixels, top row first, as 32-bit B, G, R, X
// into `to` (`stride` bytes a row) for at most width x height pixels; false
// for a window that does not exist.
KS_PLATFORM_API bool CopyWindowPixels(HWND window, uint8_t* to, int stride, int width, int height);

}  // namespace ks::ui
