// Keyboard focus, activation, mouse capture and enabling. These belong to
// the calling thread, as on Windows: focus and activation cannot be given
// to a window of another thread, whose focus messages would otherwise wait
// on that thread (which may itself be waiting on the caller).
#include <utility>

#include "platform/base/lasterror.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

WPARAM AsW(HWND window) { return reinterpret_cast<WPARAM>(window); }
LPARAM AsL(HWND window) { return reinterpret_cast<LPARAM>(window); }

// False, with ERROR_ACCESS_DENIED, for a window another thread's queue owns.
bool OwnedHere(HWND window) {
  if (QueueOfWindow(window) == CurrentQueue()) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace

// Moves the keyboard focus to a window of the calling thread, or drops it when given null. The
// result is the previous focus, so null comes back both on failure and when nothing had the focus.
HWND SetFocus(HWND window) {
  if (window && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (window && !OwnedHere(window)) return nullptr;
  auto queue = CurrentQueue();
  HWND previous = queue->focus;
  // Setting the same focus again sends no messages.
  if (previous == window) return previous;
  if (window) {
    HWND root = GetAncestor(window, GA_ROOT);
    // The root is activated before the new focus is recorded, so its WM_ACTIVATE handler runs
    // ahead of the focus messages.
    if (root != queue->active) SetActiveWindow(root);
  }
  queue->focus = window;
  // The queue already holds the new focus, so GetFocus called from this handler answers with the
  // new window.
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_KILLFOCUS, AsW(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; then this window no longer holds
  // it and must not be told that it does.
  if (window && queue->focus == window) SendMessageW(window, WM_SETFOCUS, AsW(previous), 0);
  return previous;
}

HWND GetFocus() { return CurrentQueue()->focus; }

HWND SetActiveWindow(HWND window) {
  if (window && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Activation belongs to top-level windows, so a child stands for its root.
  if (window) window = GetAncestor(window, GA_ROOT);
  if (window && !OwnedHere(window)) return nullptr;
  auto queue = CurrentQueue();
  HWND previous = queue->active;
  if (previous == window) return previous;
  queue->active = window;
  // Dropping the activation with null leaves the foreground window as it was.
  if (window) GetState().foreground = window;
  // The window losing activation is told first, then the one gaining it, and each gets the other's
  // handle in lParam. The old one may have been destroyed meanwhile, hence the IsWindow test.
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), AsL(window));
  if (window) SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), AsL(previous));
  return previous;
}

HWND GetActiveWindow() { return CurrentQueue()->active; }

BOOL SetForegroundWindow(HWND window) {
  // Ownership is checked here because the result of SetActiveWindow cannot tell a refusal from
  // having had no active window before.
  if (!IsWindow(window) || !OwnedHere(GetAncestor(window, GA_ROOT))) return FALSE;
  SetActiveWindow(window);
  return TRUE;
}

HWND GetForegroundWindow() { return GetState().foreground; }

HWND SetCapture(HWND window) {
  auto queue = CurrentQueue();
  // Swapped before anyone is told, so GetCapture called from the WM_CAPTURECHANGED handler already
  // gives the new window.
  HWND previous = std::exchange(queue->capture, window);
  if (previous && previous != window && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, AsL(window));
  if (DisplayBackend* backend = CurrentDisplayBackend(); backend && previous != window) backend->CaptureChanged(window);
  return previous;
}

// Succeeds even when nothing was captured; then neither a window nor the backend is told.
BOOL ReleaseCapture() {
  auto queue = CurrentQueue();
  HWND previous = std::exchange(queue->capture, nullptr);
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  if (DisplayBackend* backend = CurrentDisplayBackend(); backend && previous) backend->CaptureChanged(nullptr);
  return TRUE;
}

HWND GetCapture() { return CurrentQueue()->capture; }

BOOL EnableWindow(HWND window, BOOL enable) {
  bool wasDisabled = false;
  if (!Modify(window, [&](Window& w) {
        wasDisabled = w.style & WS_DISABLED;
        w.style = enable ? (w.style & ~WS_DISABLED) : (w.style | WS_DISABLED);
      })) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Nothing to do when the old state is the one asked for: disabling a disabled window compares
  // true with true and returns without WM_ENABLE.
  if (wasDisabled == !enable) return wasDisabled;
  if (!enable) {
    HWND focus = GetFocus();
    // A disabled window must not keep the keyboard, and neither may a child inside it, so the
    // focus is dropped before WM_ENABLE is sent.
    if (focus == window || IsChild(window, focus)) SetFocus(nullptr);
  }
  SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style only, not at its parents. An unknown window counts as not
// enabled.
BOOL IsWindowEnabled(HWND window) {
  Window copy;
  return Snapshot(window, &copy) && !(copy.style & WS_DISABLED);
}

namespace ks::ui {

// Clears the window out of the calling thread's queue without sending messages, so it has effect
// only on the thread whose queue holds the window.
void ForgetWindowInput(HWND window) {
  auto queue = CurrentQueue();
  if (queue->focus == window) queue->focus = nullptr;
  if (queue->capture == window) queue->capture = nullptr;
  if (queue->active == window) queue->active = nullptr;
}

}  // namespace ks::ui
