// The X11 presenter: the display back end of the window layer on one Xlib
// connection. Calls from the window layer come on the thread owning the
// window; a thread of the presenter's own reads the events, turns them into
// PendingInput and wakes the owning thread, which hands them to the window
// layer's input (Deliver). One mutex guards the connection and the tables;
// it is never held while the window layer runs a window procedure. The
// pointer's requests wait until the calling thread's loop goes idle.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ui/display_backend.h"
#include "platform/ui/x11/src/pending_input.h"

// Xlib last: its macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>

#include "platform/ui/x11/src/pointer_requests.h"
#include "platform/ui/x11/src/window_image.h"
#include "platform/ui/x11/src/xdnd_target.h"

namespace ks::ui::x11 {

class Presenter final : public DisplayBackend {
 public:
  // Null with `why` when the display cannot be used.
  static std::unique_ptr<Presenter> Open(std::string* why);
  ~Presenter() override;

  void WindowCreated(HWND window) override;
  void WindowDestroyed(HWND window) override;
  void WindowChanged(HWND window) override;
  void WindowPainted(HWND window) override;
  void CaptureChanged(HWND capture) override;
  void CursorChanged(HCURSOR cursor) override;
  void Idle() override;
  bool KeyCharacter(const MSG& keyDown, WCHAR* character) override;
  void* NativeDisplay() override;
  uintptr_t NativeWindow(HWND window) override;
  void DrawnByOpenGl(HWND window) override;
  void OpenGlFramePresented(HWND window) override;

  ::Window XWindowOf(HWND window);
  void Sync();
  // On the thread owning `window`: hands its pending input to the window
  // layer.
  void Deliver(HWND window);

 private:
  struct Presented {
    ::Window id = 0;
    HWND parent = nullptr;  // the window layer's parent it was placed in
    bool topLevel = false;
    bool mapped = false;
    RECT known{};  // the client area as X last placed it (top-level: on the screen)
    std::unique_ptr<WindowImage> image;
    PendingInput pending;
    bool woken = false;  // a Deliver is on its way to the owning thread
    bool drawnByGl = false;  // only the frames OpenGL presents are shown
    bool acceptsFiles = false;  // a top-level window: XdndAware
  };
  // What the window layer says of a window, read before the lock is taken.
  struct Layout {
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    RECT client{};  // child: in the parent's client area; top-level: on the screen
    bool visible = false;
  };

  explicit Presenter(Display* display);
  static Layout LayoutOf(HWND window);
  void Place(Presented& presented, const Layout& layout);
  void CopyPixels(HWND window, Presented& presented);
  void SetName(::Window id, const std::string& name);

  // Event thread.
  void ReadEvents();
  void Handle(XEvent& event);
  void Queue(HWND window, InputEvent event);
  // Posts what Handle left in posts_, with the lock released: the thread
  // woken takes the lock at once to read its input, and would wait for the
  // event thread otherwise.
  void SendPosts(std::vector<MSG>& posts);
  HWND WindowOfLocked(::Window id) const;
  // The pointer is over `id`: it shows the cursor last set.
  void PointerOver(::Window id);

  std::mutex lock_;
  Display* display_;
  Display* glDisplay_ = nullptr;  // NativeDisplay's, opened on first use, never closed
  GC gc_;
  PointerRequests pointer_;
  bool sharedMemory_;
  Atom protocols_;
  Atom deleteWindow_;
  Atom netWmName_;
  Atom utf8String_;
  std::unordered_map<HWND, Presented> windows_;
  std::unordered_map<::Window, HWND> byId_;
  std::vector<MSG> posts_;  // event thread: the wake-ups and WM_CLOSE Handle asked for
  std::vector<PendingDrop> drops_;  // event thread: finished drops, posted as WM_DROPFILES
  XdndTarget xdnd_;
  std::map<WPARAM, std::deque<WCHAR>> keyCharacters_;  // by virtual key, in posting order
  ::Window pointerWindow_ = 0;  // the window the pointer is over
  ::Cursor shownCursor_ = 0;    // what the last SetCursor asked for (0: none)
  bool grabbing_ = false;        // a capture holds the pointer
  bool fixes_ = false;           // XFixes names the cursors
  std::map<std::string, ::Cursor> cursors_;  // made on first use, by name
  int wake_[2] = {-1, -1};  // ends the event thread
  std::thread reader_;
};

}  // namespace ks::ui::x11
