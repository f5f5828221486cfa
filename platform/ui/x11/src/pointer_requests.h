// The pointer requests of the window layer's threads (grab, release and the
// cursor shown), sent with XCB on the presenter's Xlib connection and kept
// in XCB's buffer until the thread's loop goes idle or the event thread
// next looks at the connection (Flush). A button press's handler makes most
// of them: XGrabPointer waited there for the server's answer, and a flush
// inside the handler woke the server, which on a busy or small machine ran
// before the handler had finished. Requests on the one connection keep
// their order whichever library sends them (Xlib hands its buffer to XCB
// before XCB queues a request).
//
// Nothing waits for the grab's answer; the event thread reads it when it
// has come (ReadAnswers) and logs a grab the server refused (another
// client holds the pointer, the window is not viewable), which leaves the
// pointer as it was.
//
// Calls come with the presenter's lock held, except KeptBack.
#pragma once

#include <atomic>
#include <deque>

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
  // Reads the answers of the grabs that have come, in order; a refused
  // grab is logged on stderr.
  void ReadAnswers();

 private:
  void KeepBack() { keptBack_.store(true, std::memory_order_release); }

  xcb_connection_t* connection_;
  std::atomic<bool> keptBack_{false};
  std::deque<unsigned int> unanswered_;  // the grabs' sequence numbers
};

}  // namespace ks::ui::x11
