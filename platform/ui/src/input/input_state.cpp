// The process's table of keys and buttons that are down, fed by the
// message loop as it hands out input messages.
#include "platform/ui/input_state.h"

#include <atomic>
#include <cstddef>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window.h"
#include "platform/ui/src/input/input_tracking.h"

namespace ks::ui {
namespace input_state_detail {
namespace {

constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);
constexpr SHORT kToggleBit = 0x0001;

// Static storage starts at zero, so every key begins up and untoggled. The mask keeps the index
// within the table whatever value is passed.
std::atomic<SHORT>& KeyCell(WPARAM key) {
  static std::atomic<SHORT> table[256];
  return table[key & 0xFF];
}

void SetKey(WPARAM key, bool down) {
  std::atomic<SHORT>& cell = KeyCell(key);
  SHORT state = cell.load();
  const bool wasDown = state & kDownBit;
  // The toggle flips only when the key goes from up to down, so repeats leave it alone. From 0 a
  // press gives 0x8001, the release 0x0001, the next press 0x8000 and its release 0.
  if (down && !wasDown) state ^= kToggleBit;
  state = static_cast<SHORT>(down ? (state | kDownBit) : (state & ~kDownBit));
  cell.store(state);
}

}  // namespace
}  // namespace input_state_detail

// Called as messages are handed out, so GetKeyState describes the keys as of the message being
// handled, not of input still waiting in the queue.
void NoteDeliveredInput(const MSG& message) {
  namespace d = input_state_detail;
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      d::SetKey(message.wParam, true);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      d::SetKey(message.wParam, false);
      return;
    default:
      break;
  }
  // The range covers moves and the presses, releases and double clicks of the left, right and
  // middle buttons. The wheel message lies outside it but carries the same flags, so it is let
  // through.
  if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK) {
    if (message.message != WM_MOUSEWHEEL) return;
  }
  // In a wheel message the high word holds the rotation, so only the low word is read as flags.
  const WPARAM flags = LOWORD(static_cast<DWORD_PTR>(message.wParam));
  // A missing flag releases the key. This is why injected mouse messages include
  // HeldModifierFlags: without it a mouse move would release a held Shift here. Alt has no flag
  // and keeps its state.
  d::SetKey(VK_LBUTTON, flags & MK_LBUTTON);
  d::SetKey(VK_RBUTTON, flags & MK_RBUTTON);
  d::SetKey(VK_MBUTTON, flags & MK_MBUTTON);
  d::SetKey(VK_SHIFT, flags & MK_SHIFT);
  d::SetKey(VK_CONTROL, flags & MK_CONTROL);
}

// Clears the toggles as well as the down bits, and the injection side with them, so that both
// records start again in step.
void ResetInputState() {
  for (WPARAM key = 0; key < 256; ++key) input_state_detail::KeyCell(key).store(0);
  input_detail::ForgetHeldKeys();
}

}  // namespace ks::ui

SHORT GetKeyState(int virtualKey) {
  return ks::ui::input_state_detail::KeyCell(static_cast<WPARAM>(virtualKey)).load();
}

SHORT GetAsyncKeyState(int virtualKey) {
  // Only the down bit: the toggle belongs to the thread's view.
  return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000);
}

// In milliseconds.
UINT GetDoubleClickTime() { return 500; }

namespace {

// The frame's sizes and the default GUI font for every font; the padded
// border only when the record is long enough for it.
void FillNonClientMetrics(NONCLIENTMETRICSW& metrics) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  metrics.iBorderWidth = 1;
  metrics.iScrollWidth = metrics.iScrollHeight = 17;
  metrics.iCaptionWidth = metrics.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  metrics.iSmCaptionWidth = metrics.iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  metrics.iMenuWidth = metrics.iMenuHeight = 19;
  metrics.lfCaptionFont = metrics.lfSmCaptionFont = metrics.lfMenuFont = metrics.lfStatusFont =
      metrics.lfMessageFont = font;
  // A shorter record ends before this field, so writing it would run past the caller's memory.
  if (metrics.cbSize >= sizeof(NONCLIENTMETRICSW)) metrics.iPaddedBorderWidth = 0;
}

}  // namespace

// Answers the few queries handled below; another action, a null value or a record that is too
// small ends in ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfoW(UINT action, UINT, PVOID value, UINT) {
  if (action == SPI_GETMOUSEKEYS && value) {
    auto* keys = static_cast<MOUSEKEYS*>(value);
    if (keys->cbSize >= sizeof(MOUSEKEYS)) {
      keys->dwFlags = 0;  // no mouse keys headless
      keys->iMaxSpeed = keys->iTimeToMaxSpeed = keys->iCtrlSpeed = 0;
      return TRUE;
    }
  }
  if (action == SPI_GETWHEELSCROLLLINES && value) {
    *static_cast<UINT*>(value) = 3;
    return TRUE;
  }
  if (action == SPI_GETNONCLIENTMETRICS && value) {
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(value);
    // The smallest record accepted is the one that ends just before the padded border.
    if (metrics->cbSize >= offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)) {
      FillNonClientMetrics(*metrics);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
