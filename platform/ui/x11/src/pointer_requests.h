// The pointer requests of the window layer's threads (grab, release and the
// cursor shown), sent with XCB on the presenter's Xlib connection and kept
// in XCB's buffer until the thread's loop goes idle or the event thread
// next looks at the connection (Flush). A button press's handler makes most
// of them: sending them there woke the server, and on a busy or small
// machine the server, and the event thread reading its answer, ran before
// the handler had finished. Nothing waits for an answer; the grab's was
// never looked at (a failed grab leaves the pointer as it was).
//
// Calls come with the presenter's lock held, except KeptBack.
#pragma once

#include <atomic>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace ks::ui::x11 {

class PointerRequests {
 public:
  explicit PointerRequests(Display* display);

  void Grab(::Window window);
  void Ungrab();
  // The cursor of the active grab and the one of `window`.
  void ShowDuringGrab(::Cursor cursor);
  void Show(::Window window, ::Cursor cursor);

  // Whether requests wait to be sent.
  bool KeptBack() const { return keptBack_.load(std::memory_order_acquire); }
  // Sends the requests kept back.
  void Flush();

 private:
  void KeepBack() { keptBack_.store(true, std::memory_order_release); }

  xcb_connection_t* connection_;
  std::atomic<bool> keptBack_{false};
};

}  // namespace ks::ui::x11
