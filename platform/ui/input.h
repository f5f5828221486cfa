// Injected input: keys, characters and mouse events posted to windows as
// the system would post them, so tests drive windows through their message
// loop.
//
//   ks::ui::PostKey(nullptr, VK_RETURN);      // to the focused window
//   ks::ui::PostMouse(pane, WM_LBUTTONDOWN, 10, 20, MK_LBUTTON);
//
// Mouse events go to the capture window when there is one (coordinates
// converted to its client area) and are preceded by WM_SETCURSOR, as the
// system sends it on every mouse move.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

// WM_KEYDOWN then WM_KEYUP; a null window means the thread's focus window.
KS_PLATFORM_API BOOL PostKey(HWND window, WPARAM virtualKey);
// One WM_CHAR per character.
KS_PLATFORM_API BOOL PostChars(HWND window, ks::wstring_view text);
// A mouse message at client point (x, y) of `window`.
KS_PLATFORM_API BOOL PostMouse(HWND window, UINT message, int x, int y, WPARAM keys = 0);

}  // namespace ks::ui
