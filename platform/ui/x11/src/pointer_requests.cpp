/*
 * Queues pointer grabs, releases and cursor changes as XCB requests and returns without waiting
 * for the server. Each request marks the buffer as kept back, and Flush sends it only when that
 * mark was set. A grab also leaves its sequence number behind, with which ReadAnswers later polls
 * for the reply without blocking.
 */
#include "platform/ui/x11/src/pointer_requests.h"

#include <cstdio>
#include <cstdlib>

#include <X11/Xlib-xcb.h>
#include <xcb/xcbext.h>

namespace ks::ui::x11 {
namespace {

constexpr uint16_t kPointerGrabMask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                      XCB_EVENT_MASK_POINTER_MOTION;

const char* RefusalOf(uint8_t status) {
  switch (status) {
    case XCB_GRAB_STATUS_ALREADY_GRABBED: return "another client holds the pointer";
    case XCB_GRAB_STATUS_INVALID_TIME: return "invalid time";
    case XCB_GRAB_STATUS_NOT_VIEWABLE: return "the window is not viewable";
    case XCB_GRAB_STATUS_FROZEN: return "the pointer is frozen by another client";
    default: return "refused";
  }
}

}  // namespace

PointerRequests::PointerRequests(Display* display) : connection_(XGetXCBConnection(display)) {}

void PointerRequests::Grab(::Window window) {
  // CurrentTime on the grab and the release alike: the server stamps both as
  // it handles them, so a release is never older than its grab.
  const xcb_grab_pointer_cookie_t cookie =
      xcb_grab_pointer(connection_, 0, static_cast<xcb_window_t>(window), kPointerGrabMask, XCB_GRAB_MODE_ASYNC,
                       XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  // Only the grab has a reply; the numbers are kept in the order of the requests, so the front is
  // the one answered first.
  unanswered_.push_back(cookie.sequence);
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
  // Reading and clearing the mark is one atomic step, so a call with nothing new queued costs no
  // flush.
  if (keptBack_.exchange(false, std::memory_order_acq_rel)) xcb_flush(connection_);
}

void PointerRequests::ReadAnswers() {
  while (!unanswered_.empty()) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Answers come in request order: if the front one is missing, the later ones are too, and the
    // loop can stop.
    if (!xcb_poll_for_reply(connection_, unanswered_.front(), &reply, &error)) return;  // not come yet
    unanswered_.pop_front();
    const auto* answer = static_cast<const xcb_grab_pointer_reply_t*>(reply);
    if (answer && answer->status != XCB_GRAB_STATUS_SUCCESS)
      std::fprintf(stderr, "X pointer grab refused: %s\n", RefusalOf(answer->status));
    else if (error)
      std::fprintf(stderr, "X pointer grab failed: error %d\n", error->error_code);
    // XCB allocates both with malloc and leaves them to the caller; the one that stayed null is
    // harmless to free.
    std::free(reply);
    std::free(error);
  }
}

}  // namespace ks::ui::x11
