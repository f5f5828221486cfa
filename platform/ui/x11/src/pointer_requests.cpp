#include "platform/ui/x11/src/pointer_requests.h"

#include <X11/Xlib-xcb.h>

namespace ks::ui::x11 {
namespace {

constexpr uint16_t kPointerGrabMask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                      XCB_EVENT_MASK_POINTER_MOTION;

}  // namespace

PointerRequests::PointerRequests(Display* display) : connection_(XGetXCBConnection(display)) {}

void PointerRequests::Grab(::Window window) {
  const xcb_grab_pointer_cookie_t cookie =
      xcb_grab_pointer(connection_, 0, static_cast<xcb_window_t>(window), kPointerGrabMask, XCB_GRAB_MODE_ASYNC,
                       XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  xcb_discard_reply(connection_, cookie.sequence);
  KeepBack();
}

void PointerRequests::Ungrab() {
  xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  KeepBack();
}

void PointerRequests::ShowDuringGrab(::Cursor cursor) {
  xcb_change_active_pointer_grab(connection_, static_cast<xcb_cursor_t>(cursor), XCB_CURRENT_TIME, kPointerGrabMask);
  KeepBack();
}

void PointerRequests::Show(::Window window, ::Cursor cursor) {
  const uint32_t value = static_cast<uint32_t>(cursor);
  xcb_change_window_attributes(connection_, static_cast<xcb_window_t>(window), XCB_CW_CURSOR, &value);
  KeepBack();
}

void PointerRequests::Flush() {
  if (keptBack_.exchange(false, std::memory_order_acq_rel)) xcb_flush(connection_);
}

}  // namespace ks::ui::x11
