/*
 * Mirrors the window layer's windows as X windows on one Xlib connection. Open checks the display
 * and builds the presenter, whose constructor starts the event thread. The window calls first ask
 * the window layer for a layout, then take the lock and bring the tables and the X windows into
 * line with it. Painting copies the window's pixels into its image and puts that on the X window.
 * Pointer requests are only queued here and go out with Idle, Sync or the event thread.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/src/cursor_names.h"
#include "platform/ui/x11/src/presenter.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>

namespace ks::ui::x11 {
namespace {

constexpr long kEventMask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | EnterWindowMask;

// Returning lets the program go on, where Xlib's default handler would end the process; a request
// on a window that is already gone is thus only logged.
int LogXError(Display* display, XErrorEvent* error) {
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

// The process ends here, its other threads still running: no exit handler
// runs, so the run's temporary folder is removed first.
[[noreturn]] int EndOnLostDisplay(Display*) {
  std::fprintf(stderr, "the X display went away: ending\n");
  std::fflush(stderr);
  ks::RemoveTempFolderNow();
  std::_Exit(1);
}

// Where the window layer's surfaces and X agree on pixels: B, G, R, X bytes.
bool TrueColor32(Display* display) {
  const int screen = DefaultScreen(display);
  const Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  // With these masks and the least significant byte first, a pixel 0x00RRGGBB lies in memory as
  // BB, GG, RR, 00, which is the layout of the surfaces, so pixels need no conversion.
  return (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
         visual->blue_mask == 0xFF && ImageByteOrder(display) == LSBFirst;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// X rejects a window of zero width or height, so an empty or inverted span counts as one pixel:
// Side(10, 50) is 40, Side(10, 10) is 1.
unsigned Side(LONG from, LONG to) { return to > from ? static_cast<unsigned>(to - from) : 1u; }

// A pop-up without a caption (a tooltip, a menu) is placed by us, not by
// the window manager.
bool OverrideRedirect(DWORD style) { return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION; }

std::string TextOf(HWND window) {
  WCHAR text[512] = {};
  // Longer titles are cut to what fits the buffer with its terminating null, 511 units; a length
  // of zero or less gives an empty string.
  const int length = GetWindowTextW(window, text, 512);
  return ks::ToUtf8(ks::wstring_view(text, static_cast<size_t>(length > 0 ? length : 0)));
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(std::string* why) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    if (why) *why = "DISPLAY is not set";
    return nullptr;
  }
  // Must come before the other Xlib calls, because the event thread and the threads owning windows
  // share the connection.
  XInitThreads();
  Display* display = XOpenDisplay(name);
  if (!display) {
    if (why) *why = std::string("cannot open the X display ") + name;
    return nullptr;
  }
  if (!TrueColor32(display)) {
    XCloseDisplay(display);
    if (why) *why = std::string("the X display ") + name + " is not 24-bit true colour";
    return nullptr;
  }
  // Both handlers apply to the whole process, not to this display alone, so they are set only once
  // the display is known to be usable.
  XSetErrorHandler(LogXError);
  XSetIOErrorHandler(EndOnLostDisplay);
  return std::unique_ptr<Presenter>(new Presenter(display));
}

Presenter::Presenter(Display* display)
    : display_(display),
      gc_(XCreateGC(display, DefaultRootWindow(display), 0, nullptr)),
      pointer_(display),
      sharedMemory_(XShmQueryExtension(display)),
      protocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
      deleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      netWmName_(XInternAtom(display, "_NET_WM_NAME", False)),
      utf8String_(XInternAtom(display, "UTF8_STRING", False)),
      xdnd_(display) {
  int event = 0, error = 0;
  fixes_ = XFixesQueryExtension(display, &event, &error);
  if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
  // Started last, when the members ReadEvents uses have been built.
  reader_ = std::thread([this] { ReadEvents(); });
}

// The byte in the pipe ends the event thread's poll, and the join comes before any X resource is
// freed, so that thread cannot touch a closed display. The images, cursors and graphics context
// belong to the connection and go before it is closed.
Presenter::~Presenter() {
  if (wake_[1] >= 0) {
    const char stop = 1;
    [[maybe_unused]] const auto written = write(wake_[1], &stop, 1);
  }
  if (reader_.joinable()) reader_.join();
  for (int fd : wake_)
    if (fd >= 0) close(fd);
  std::lock_guard hold(lock_);
  for (auto& [window, presented] : windows_) {
    presented.image.reset();
    XDestroyWindow(display_, presented.id);
  }
  windows_.clear();
  for (auto& [name, cursor] : cursors_) XFreeCursor(display_, cursor);
  XFreeGC(display_, gc_);
  XCloseDisplay(display_);
}

// Asks the window layer only and needs no lock. For a child the origin is made relative to the
// parent's client area: with the child's client origin at (130, 90) on the screen, the parent's at
// (100, 50) and a client size of 200 by 20, the result is {30, 40, 230, 60}.
Presenter::Layout Presenter::LayoutOf(HWND window) {
  Layout layout;
  layout.style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  layout.exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  layout.parent = (layout.style & WS_CHILD) ? GetParent(window) : nullptr;
  layout.visible = layout.style & WS_VISIBLE;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  if (layout.parent) {
    POINT parentOrigin{0, 0};
    ClientToScreen(layout.parent, &parentOrigin);
    origin.x -= parentOrigin.x;
    origin.y -= parentOrigin.y;
  }
  layout.client = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  return layout;
}

void Presenter::WindowCreated(HWND window) {
  const Layout layout = LayoutOf(window);
  std::lock_guard hold(lock_);
  ::Window parent = DefaultRootWindow(display_);
  if (layout.parent) {
    auto found = windows_.find(layout.parent);
    // A child whose parent has no X window gets none either; later calls for it find no entry and
    // return.
    if (found == windows_.end()) return;
    parent = found->second.id;
  }
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // our own pixels come at once; no flash of a background
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  attributes.override_redirect = !layout.parent && OverrideRedirect(layout.style);
  const RECT& r = layout.client;
  // The window starts unmapped; Place maps it once a change reports it visible.
  const ::Window id = XCreateWindow(display_, parent, r.left, r.top, Side(r.left, r.right), Side(r.top, r.bottom), 0,
                                    CopyFromParent, InputOutput, CopyFromParent,
                                    CWBackPixmap | CWBitGravity | CWEventMask | CWOverrideRedirect, &attributes);
  Presented& presented = windows_[window];
  presented.id = id;
  presented.parent = layout.parent;
  presented.topLevel = !layout.parent;
  presented.known = r;
  presented.image = std::make_unique<WindowImage>(display_, sharedMemory_);
  byId_[id] = window;
  // Earlier siblings lie above later ones, as the window layer stacks them
  // (a group box made after the controls it frames stays beneath them).
  if (!presented.topLevel) XLowerWindow(display_, id);
  if (presented.topLevel && !attributes.override_redirect) {
    // Asks the window manager to send a message when the user closes the window instead of cutting
    // the connection; Handle turns that message into WM_CLOSE.
    XSetWMProtocols(display_, id, &deleteWindow_, 1);
    XClassHint hint{const_cast<char*>("kestrane"), const_cast<char*>("Kestrane")};
    XSetClassHint(display_, id, &hint);
  }
  XFlush(display_);
}

void Presenter::WindowDestroyed(HWND window) {
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  // Also the way out when the event thread has already seen the X window destroyed and dropped its
  // entry, so it is not destroyed twice.
  if (found == windows_.end()) return;
  found->second.image.reset();
  XDestroyWindow(display_, found->second.id);
  byId_.erase(found->second.id);
  // Otherwise the next CursorChanged would send a request for a window that no longer exists.
  if (pointerWindow_ == found->second.id) pointerWindow_ = 0;
  windows_.erase(found);
  XFlush(display_);
}

void Presenter::WindowChanged(HWND window) {
  const Layout layout = LayoutOf(window);
  // The title is read before the lock is taken, like the layout, since both calls go into the
  // window layer.
  const std::string name = layout.parent ? std::string() : TextOf(window);
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  if (found == windows_.end()) return;
  Place(found->second, layout);
  if (!layout.parent) SetName(found->second.id, name);
  XFlush(display_);
}

// Called with the lock held. The entry records what X was last told, and only differences from it
// are sent, so a change that touches neither place, visibility nor file dropping makes no request
// here.
void Presenter::Place(Presented& presented, const Layout& layout) {
  const RECT& r = layout.client;
  // A child given another parent (SetParent) moves under that parent's X
  // window, beneath its siblings as a new child lies.
  if (!presented.topLevel && layout.parent && layout.parent != presented.parent) {
    auto parent = windows_.find(layout.parent);
    if (parent != windows_.end()) {
      XReparentWindow(display_, presented.id, parent->second.id, r.left, r.top);
      XLowerWindow(display_, presented.id);
      presented.parent = layout.parent;
      presented.known = r;
    }
  }
  const bool acceptsFiles = presented.topLevel && (layout.exStyle & WS_EX_ACCEPTFILES);
  if (acceptsFiles != presented.acceptsFiles) {
    presented.acceptsFiles = acceptsFiles;
    xdnd_.SetAware(presented.id, acceptsFiles);
  }
  // The event thread also stores here where the window manager put a top-level window. When the
  // window layer then reports that same rectangle, no move is sent back.
  if (!SameRect(r, presented.known)) {
    presented.known = r;
    XMoveResizeWindow(display_, presented.id, r.left, r.top, Side(r.left, r.right), Side(r.top, r.bottom));
  }
  // Mapping comes after the move, so a window appears at its new place. A top-level window is
  // raised as it appears; a child keeps its place among its siblings.
  if (layout.visible != presented.mapped) {
    presented.mapped = layout.visible;
    if (layout.visible && presented.topLevel)
      XMapRaised(display_, presented.id);
    else if (layout.visible)
      XMapWindow(display_, presented.id);
    else
      XUnmapWindow(display_, presented.id);
  }
}

void Presenter::SetName(::Window id, const std::string& name) {
  // WM_NAME in Latin-1 (other characters as '?'), _NET_WM_NAME in UTF-8.
  std::string latin1;
  // U+00E9 becomes the byte 0xE9, U+20AC becomes '?', and a character outside the basic plane
  // becomes two of them, one for each surrogate.
  for (char16_t c : ks::ToUtf16(name)) latin1 += c < 0x100 ? static_cast<char>(c) : '?';
  XStoreName(display_, id, latin1.c_str());
  XChangeProperty(display_, id, netWmName_, utf8String_, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
}

void Presenter::WindowPainted(HWND window) {
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  // An unmapped window has nothing to show, and one drawn by OpenGL is updated through
  // OpenGlFramePresented instead.
  if (found == windows_.end() || !found->second.mapped || found->second.drawnByGl) return;
  CopyPixels(window, found->second);
  XFlush(display_);
}

// Called with the lock held; the caller flushes. The size comes from the rectangle X last had, and
// if the image cannot be fitted or the pixels cannot be copied, the window keeps what it shows.
void Presenter::CopyPixels(HWND window, Presented& presented) {
  const RECT& r = presented.known;
  const int width = static_cast<int>(Side(r.left, r.right)), height = static_cast<int>(Side(r.top, r.bottom));
  if (!presented.image->Fit(width, height)) return;
  if (!CopyWindowPixels(window, presented.image->Data(), presented.image->Stride(), width, height)) return;
  presented.image->Put(presented.id, gc_);
}

void Presenter::CaptureChanged(HWND capture) {
  std::lock_guard hold(lock_);
  auto found = capture ? windows_.find(capture) : windows_.end();
  // A null capture and a window without an X window both end the grab.
  grabbing_ = found != windows_.end();
  if (grabbing_)
    pointer_.Grab(found->second.id);
  else
    pointer_.Ungrab();
}

void Presenter::CursorChanged(HCURSOR cursor) {
  const char* name = XCursorNameOf(cursor);
  std::lock_guard hold(lock_);
  ::Cursor shown = None;
  if (name) {
    auto found = cursors_.find(name);
    if (found == cursors_.end()) {
      // One X cursor is made for each name and kept until the destructor, so switching between
      // cursors creates nothing new on the server.
      const ::Cursor made = XCreateFontCursor(display_, XCursorShapeOf(name));
      if (fixes_) XFixesSetCursorName(display_, made, name);
      found = cursors_.emplace(name, made).first;
    }
    shown = found->second;
  }
  // Kept even when the pointer is over none of our windows, so that PointerOver can give it to the
  // next one entered.
  shownCursor_ = shown;
  if (pointerWindow_) pointer_.Show(pointerWindow_, shown);
  if (grabbing_) pointer_.ShowDuringGrab(shown);
}

void Presenter::Idle() {
  // Tested without the lock, so a loop going idle with nothing to send never waits for the event
  // thread.
  if (!pointer_.KeptBack()) return;
  std::lock_guard hold(lock_);
  pointer_.Flush();
}

bool Presenter::KeyCharacter(const MSG& keyDown, WCHAR* character) {
  std::lock_guard hold(lock_);
  auto found = keyCharacters_.find(keyDown.wParam);
  // Deliver stores one entry for each key down it posted, with 0 for a key that types nothing.
  // Such a key still returns true here and uses up its entry, which keeps later characters matched
  // to their messages.
  if (found == keyCharacters_.end() || found->second.empty()) return false;
  *character = found->second.front();
  found->second.pop_front();
  return true;
}

void* Presenter::NativeDisplay() {
  std::lock_guard hold(lock_);
  // OpenGL gets a connection of its own to the same display, so its traffic does not pass under
  // this lock. If opening fails, null is returned and the next call tries again.
  if (!glDisplay_) glDisplay_ = XOpenDisplay(DisplayString(display_));
  return glDisplay_;
}

uintptr_t Presenter::NativeWindow(HWND window) { return XWindowOf(window); }

void Presenter::DrawnByOpenGl(HWND window) {
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  if (found != windows_.end()) found->second.drawnByGl = true;
}

void Presenter::OpenGlFramePresented(HWND window) {
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  if (found == windows_.end() || !found->second.mapped) return;
  CopyPixels(window, found->second);
  XFlush(display_);
}

void Presenter::Sync() {
  std::lock_guard hold(lock_);
  // The kept back requests go first so that the round trip covers them. Events that arrive
  // meanwhile stay in Xlib's queue for the event thread.
  pointer_.Flush();
  XSync(display_, False);
  pointer_.ReadAnswers();  // the grabs' answers came before the sync's
}

::Window Presenter::XWindowOf(HWND window) {
  std::lock_guard hold(lock_);
  auto found = windows_.find(window);
  return found == windows_.end() ? 0 : found->second.id;
}

}  // namespace ks::ui::x11
