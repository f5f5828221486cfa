/*
 * Injects input by posting the messages a keyboard or mouse would cause. Keys pass through
 * PostKeyMessage, which tracks the keys held down and derives the message kind and its repeat and
 * Alt bits from them. Mouse presses pass through PressOrDoubleClick, which remembers the last
 * press to recognise a double click. Both memories share one HeldKeys record and lock. That record
 * changes when input is posted, while the table behind GetKeyState changes when a message is
 * delivered, so the two may differ while messages wait.
 */
#include "platform/ui/input.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/clock.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/input/input_tracking.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace input_detail {
namespace {

// Scan codes of the US keyboard, with 0x100 for the extended keys.
UINT ScanCodeOf(WPARAM key) {
  // Indexed by the letter's place in the alphabet, while the codes follow the keyboard's rows: Q
  // is entry 16 and gives 0x10.
  static constexpr unsigned char kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (key >= 'A' && key <= 'Z') return kLetters[key - 'A'];
  // 1 gives 0x02 and 9 gives 0x0A. The 0 key sits after 9 on the keyboard, so it is handled apart
  // as 0x0B.
  if (key >= '1' && key <= '9') return static_cast<UINT>(0x02 + (key - '1'));
  if (key == '0') return 0x0B;
  // F1 to F10 run from 0x3B to 0x44; F11 and F12 do not continue the run and stand in the switch.
  if (key >= VK_F1 && key <= VK_F1 + 9) return static_cast<UINT>(0x3B + (key - VK_F1));
  switch (key) {
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_F1 + 10: return 0x57;
    case VK_F12: return 0x58;
    case VK_HOME: return 0x147;
    case VK_UP: return 0x148;
    case VK_PRIOR: return 0x149;
    case VK_LEFT: return 0x14B;
    case VK_RIGHT: return 0x14D;
    case VK_END: return 0x14F;
    case VK_DOWN: return 0x150;
    case VK_NEXT: return 0x151;
    case VK_INSERT: return 0x152;
    case VK_DELETE: return 0x153;
    // A key without an entry is still posted, with scan code 0.
    default: return 0;
  }
}

// The first press a second one may turn into a double click.
struct FirstClick {
  HWND window = nullptr;
  UINT message = 0;
  POINT screen{};
  uint64_t time = 0;
};

struct HeldKeys {
  std::mutex lock;
  bool down[256] = {};
  FirstClick click;
};

HeldKeys& Held() {
  static HeldKeys held;
  return held;
}

// The 0 for other messages is how PressOrDoubleClick tells that a message is no button press.
UINT DoubleClickOf(UINT press) {
  switch (press) {
    case WM_LBUTTONDOWN: return WM_LBUTTONDBLCLK;
    case WM_RBUTTONDOWN: return WM_RBUTTONDBLCLK;
    case WM_MBUTTONDOWN: return WM_MBUTTONDBLCLK;
    default: return 0;
  }
}

// The message a press at `screen` on `target` becomes.
UINT PressOrDoubleClick(HWND target, UINT message, POINT screen, uint64_t now) {
  // Moves and releases leave the remembered press alone, so the release between two presses does
  // not break a double click.
  if (!DoubleClickOf(message)) return message;
  HeldKeys& held = Held();
  std::lock_guard<std::mutex> hold(held.lock);
  FirstClick& first = held.click;
  // With the fixed limit of 500, presses 500 ticks apart still pair and 501 do not. The
  // subtraction is unsigned, so a time before the first press wraps to a huge value and counts as
  // too late. The window class must also ask for double clicks with CS_DBLCLKS.
  const bool second = first.window == target && first.message == message &&
                      now - first.time <= GetDoubleClickTime() &&
                      std::abs(screen.x - first.screen.x) <= kDoubleClickDistance &&
                      std::abs(screen.y - first.screen.y) <= kDoubleClickDistance &&
                      (GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS);
  if (second) {
    // Forgetting the pair makes a third quick press a plain press again instead of a second double
    // click.
    first = FirstClick{};
    return DoubleClickOf(message);
  }
  first = FirstClick{target, message, screen, now};
  return message;
}

BOOL PostKeyMessage(HWND window, WPARAM key, bool down) {
  if (!window) window = GetFocus();
  if (!window) return FALSE;
  HeldKeys& held = Held();
  bool system = false;
  {
    std::lock_guard<std::mutex> hold(held.lock);
    // Read before the entry is overwritten, since a press of a key already down is a repeat.
    const bool wasDown = held.down[key & 0xFF];
    held.down[key & 0xFF] = down;
    // Alt, F10 and what is pressed under Alt alone go to the system's menu keys.
    system = key == VK_MENU || key == VK_F1 + 9 || (held.down[VK_MENU] && !held.down[VK_CONTROL]);
    // The low word is a repeat count of 1, and the scan code starts at bit 16. The Left key gives
    // 0x14B, whose 0x100 lands on bit 24, the extended-key bit.
    LPARAM l = 1 | (static_cast<LPARAM>(ScanCodeOf(key)) << 16);
    // A release sets bit 30, was down, and bit 31, going up. A press sets bit 30 only when it
    // repeats.
    if (!down) l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (wasDown) l |= LPARAM(1) << 30;
    // Bit 29 says that Alt is down. F10 alone is a system key without it, and so is the release of
    // Alt, which has just cleared its own entry.
    if (held.down[VK_MENU] && system) l |= LPARAM(1) << 29;
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Posted with the lock still held, so that messages enter the queue in the order the held keys
    // changed.
    return PostMessageW(window, message, key, l);
  }
}

}  // namespace

void ForgetHeldKeys() {
  HeldKeys& held = Held();
  std::lock_guard<std::mutex> hold(held.lock);
  for (bool& key : held.down) key = false;
  held.click = FirstClick{};
}

}  // namespace input_detail

// Mouse messages have flags for Shift and Ctrl but none for Alt. It takes the HeldKeys lock, so it
// must not be called with that lock held.
WPARAM HeldModifierFlags() {
  input_detail::HeldKeys& held = input_detail::Held();
  std::lock_guard<std::mutex> hold(held.lock);
  return (held.down[VK_SHIFT] ? MK_SHIFT : 0) | (held.down[VK_CONTROL] ? MK_CONTROL : 0);
}

UINT KeyScanCode(WPARAM virtualKey) { return input_detail::ScanCodeOf(virtualKey); }

// When the press cannot be posted, the release is not tried.
BOOL PostKey(HWND window, WPARAM virtualKey) {
  return PostKeyDown(window, virtualKey) && PostKeyUp(window, virtualKey);
}

BOOL PostKeyDown(HWND window, WPARAM virtualKey) { return input_detail::PostKeyMessage(window, virtualKey, true); }

BOOL PostKeyUp(HWND window, WPARAM virtualKey) { return input_detail::PostKeyMessage(window, virtualKey, false); }

BOOL PostChars(HWND window, ks::wstring_view text) {
  if (!window) window = GetFocus();
  if (!window) return FALSE;
  for (WCHAR c : text)
    if (!PostMessageW(window, WM_CHAR, c, 1)) return FALSE;
  return TRUE;
}

BOOL PostMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
  return PostMouseAt(window, message, x, y, keys, ks::CurrentClock().Ticks());
}

// The caller supplies the time of the event, which decides whether two presses make a double
// click; PostMouse passes the current clock.
BOOL PostMouseAt(HWND window, UINT message, int x, int y, WPARAM keys, uint64_t ticks) {
  if (!IsWindow(window)) return FALSE;
  POINT point{x, y};
  ClientToScreen(window, &point);
  // The cursor moves before WM_SETCURSOR goes out, so a handler that asks for the position gets
  // the new one.
  SetCursorPos(point.x, point.y);
  HWND target = GetCapture() ? GetCapture() : window;
  // Must run before ScreenToClient: the distance between presses is measured in screen
  // coordinates.
  const UINT posted = input_detail::PressOrDoubleClick(target, message, point, ticks);
  ScreenToClient(target, &point);
  // Sent, not posted, so the window has chosen its cursor before the mouse message is queued.
  SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<WORD>(posted)));
  return PostMessageW(target, posted, keys | HeldModifierFlags(),
                      MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

BOOL PostWheel(HWND window, int x, int y, int notches, WPARAM keys) {
  if (!IsWindow(window)) return FALSE;
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  // The wheel goes to the focus window, with the given window as fallback. The point stays in
  // screen coordinates, as WM_MOUSEWHEEL expects.
  HWND target = GetFocus() ? GetFocus() : window;
  // Two notches backwards are -2 * 120 = -240, which travels as 0xFF10 in the high word.
  const WORD delta = static_cast<WORD>(static_cast<SHORT>(notches * WHEEL_DELTA));
  const WORD flags = static_cast<WORD>(keys | HeldModifierFlags());
  return PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(flags, delta),
                      MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

}  // namespace ks::ui
