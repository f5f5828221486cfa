/*
 * Posts synthetic keyboard and mouse input to a window's message queue. The keyboard functions
 * fall back to the focus window when given none, while PostMouse needs a real window, moves the
 * cursor and lets a capturing window take the message.
 */
#include "platform/ui/input.h"

#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace ks::ui {

BOOL PostKey(HWND window, WPARAM virtualKey) {
  if (!window) window = GetFocus();
  if (!window) return FALSE;
  constexpr LPARAM kRepeatOnce = 1;
  // The release carries bits 30 and 31, key was down and key is going up, which 3 << 30 sets
  // together.
  return PostMessageW(window, WM_KEYDOWN, virtualKey, kRepeatOnce) &&
         PostMessageW(window, WM_KEYUP, virtualKey, kRepeatOnce | (LPARAM(3) << 30));
}

BOOL PostChars(HWND window, ks::wstring_view text) {
  if (!window) window = GetFocus();
  if (!window) return FALSE;
  for (WCHAR c : text)
    if (!PostMessageW(window, WM_CHAR, c, 1)) return FALSE;
  return TRUE;
}

BOOL PostMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
  if (!IsWindow(window)) return FALSE;
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  HWND target = GetCapture() ? GetCapture() : window;
  ScreenToClient(target, &point);
  SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
  return PostMessageW(target, message, keys, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

}  // namespace ks::ui
