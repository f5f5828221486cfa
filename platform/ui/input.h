// Injected input: keys, characters and mouse events posted to windows as
// the system would post them, so tests drive windows through their message
// loop.
//
//   ks::ui::PostKey(nullptr, VK_RETURN);      // to the focused window
//   ks::ui::PostKeyDown(nullptr, VK_CONTROL); // held until PostKeyUp
//   ks::ui::PostMouse(pane, WM_LBUTTONDOWN, 10, 20, MK_LBUTTON);
//   ks::ui::PostWheel(pane, 10, 20, -1);      // one notch towards the user
//
// Key messages carry the key's scan code and extended flag in lParam (bits
// 16-24: the arrows give 0x148 up, 0x14B left, 0x14D right, 0x150 down);
// Alt and the keys pressed while Alt alone is held come as WM_SYSKEYDOWN /
// WM_SYSKEYUP. The held keys are what GetKeyState reports once their
// messages are delivered (input_state.h).
//
// Mouse events go to the capture window when there is one (coordinates
// converted to its client area) and are preceded by WM_SETCURSOR, as the
// system sends it on every mouse move; they carry MK_SHIFT and MK_CONTROL
// while those keys are held. A press of the same button on the same window
// within GetDoubleClickTime and kDoubleClickDistance pixels of the one
// before arrives as WM_xBUTTONDBLCLK when the window's class has
// CS_DBLCLKS (the press after a double click starts afresh).
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

// WM_KEYDOWN then WM_KEYUP; a null window means the thread's focus window.
KS_PLATFORM_API BOOL PostKey(HWND window, WPARAM virtualKey);
// Only the press (or the release): the key stays down in between.
KS_PLATFORM_API BOOL PostKeyDown(HWND window, WPARAM virtualKey);
KS_PLATFORM_API BOOL PostKeyUp(HWND window, WPARAM virtualKey);
// One WM_CHAR per character.
KS_PLATFORM_API BOOL PostChars(HWND window, ks::wstring_view text);
// A mouse message at client point (x, y) of `window`.
KS_PLATFORM_API BOOL PostMouse(HWND window, UINT message, int x, int y, WPARAM keys = 0);
// PostMouse of an event that happened at `ticks` on the clock (a display's
// event, handed on later): its double click is timed from then, not from
// when the window's thread got round to it.
KS_PLATFORM_API BOOL PostMouseAt(HWND window, UINT message, int x, int y, WPARAM keys, uint64_t ticks);
// WM_MOUSEWHEEL with the pointer at client point (x, y) of `window`: to the
// focus window (or `window` when none has the focus), notches x WHEEL_DELTA
// in the high word of wParam, the screen point in lParam.
KS_PLATFORM_API BOOL PostWheel(HWND window, int x, int y, int notches, WPARAM keys = 0);

// The key's lParam bits 16-24: its scan code with 0x100 for an extended key
// (0 for a key without one).
KS_PLATFORM_API UINT KeyScanCode(WPARAM virtualKey);

}  // namespace ks::ui
