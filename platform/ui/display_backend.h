// The seam for presenting windows on a real display. The window layer keeps
// every window in memory and tells an installed back end what changed; an
// X11 back end would map windows, copy their surfaces to the screen and turn
// its events into posted messages. With none installed (the default) the
// layer runs headless.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

class KS_PLATFORM_API DisplayBackend {
 public:
  virtual ~DisplayBackend();
  virtual void WindowCreated(HWND window) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  // Shown, hidden, moved or sized.
  virtual void WindowChanged(HWND window) = 0;
  // The window's surface holds new pixels (after EndPaint or ReleaseDC).
  virtual void WindowPainted(HWND window) = 0;
};

// Null goes back to headless. Install before creating windows.
KS_PLATFORM_API void SetDisplayBackend(DisplayBackend* backend);
KS_PLATFORM_API DisplayBackend* CurrentDisplayBackend();

}  // namespace ks::ui
