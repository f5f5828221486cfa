// The presenter's event thread (X events into PendingInput) and their
// delivery on the thread owning the window (PendingInput into the window
// layer's input, focus and geometry).
#include <poll.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/base/clock.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/src/active_presenter.h"
#include "platform/ui/x11/src/key_map.h"
#include "platform/ui/x11/src/presenter.h"

#include <X11/Xutil.h>

namespace ks::ui::x11 {
namespace {

// The timer id of the posted wake-up; its TIMERPROC runs Deliver on the
// owning thread, inside whatever message loop it runs (modal ones too).
constexpr UINT_PTR kDeliverId = 0x4B58;
// Events another thread's round trip left in Xlib's queue are read, and the
// pointer requests of a thread whose loop never waits are sent, within this
// time even when the socket stays quiet.
constexpr int kQueuedEventsWithinMs = 10;
// Characters remembered per key for TranslateMessage: keys whose messages a
// loop never translates cannot pile up.
constexpr size_t kMaxRememberedCharacters = 16;

void DeliverProc(HWND window, UINT, UINT_PTR, DWORD) {
  // The presenter is looked up when the message runs, not when it was posted, so a wake-up that is
  // handled after presenting stopped does nothing.
  if (Presenter* presenter = ActivePresenter()) presenter->Deliver(window);
}

// X reports the state as it was just before the event, so the button being pressed or released is
// not yet accounted for; FromButton corrects that.
WPARAM KeysOf(unsigned state) {
  WPARAM keys = 0;
  if (state & Button1Mask) keys |= MK_LBUTTON;
  if (state & Button2Mask) keys |= MK_MBUTTON;
  if (state & Button3Mask) keys |= MK_RBUTTON;
  if (state & ShiftMask) keys |= MK_SHIFT;
  if (state & ControlMask) keys |= MK_CONTROL;
  return keys;
}

// The button's message and MK_ flag; 0 for the wheel and extra buttons.
UINT ButtonMessage(unsigned button, bool press, WPARAM* flag) {
  switch (button) {
    case Button1: *flag = MK_LBUTTON; return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Button2: *flag = MK_MBUTTON; return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Button3: *flag = MK_RBUTTON; return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return 0;
  }
}

// Null for buttons beyond the wheel and for the wheel's release.
std::optional<InputEvent> FromButton(const XButtonEvent& button, bool press) {
  InputEvent event;
  event.x = button.x;
  event.y = button.y;
  event.keys = KeysOf(button.state);
  WPARAM flag = 0;
  event.message = ButtonMessage(button.button, press, &flag);
  if (event.message) {
    event.kind = press ? InputEvent::kPress : InputEvent::kRelease;
    // A left press with Shift held arrives with only ShiftMask and becomes MK_SHIFT | MK_LBUTTON.
    // Its release still carries Button1Mask, so the flag is taken out and MK_SHIFT remains.
    event.keys = press ? (event.keys | flag) : (event.keys & ~flag);
  } else if (press && (button.button == Button4 || button.button == Button5)) {
    event.kind = InputEvent::kWheel;
    event.notches = button.button == Button4 ? 1 : -1;  // 4 turns away from the user
  } else {
    return std::nullopt;
  }
  return event;
}

// The virtual key ignores the modifiers while the character follows them: on a US keyboard Shift+1
// gives the key of '1' and the character '!'. A release carries no character.
InputEvent FromKey(XKeyEvent& key, bool press) {
  InputEvent event;
  event.kind = press ? InputEvent::kKeyDown : InputEvent::kKeyUp;
  event.virtualKey = VirtualKeyOf(XLookupKeysym(&key, 0));
  if (press) {
    char text[8] = {};
    // The byte is widened as unsigned; a signed char would turn 0xE9 into 0xFFE9.
    KeySym symbol = 0;
    // Latin-1, which is the first 256 code points of UTF-16. Delete types
    // no character (X gives it DEL, 0x7F; Windows none).
    if (XLookupString(&key, text, sizeof text, &symbol, nullptr) == 1 && text[0] != 0x7F)
      event.character = static_cast<unsigned char>(text[0]);
  }
  return event;
}

// Leaves out the changes that a keyboard grab causes, moves between a window and its own children,
// and those reported only because the pointer is inside.
bool FocusCounts(const XFocusChangeEvent& focus) {
  return focus.mode == NotifyNormal && focus.detail != NotifyInferior && focus.detail != NotifyPointer;
}

}  // namespace

// Each round empties Xlib's queue under one hold of the lock, then posts what came of it with the
// lock released, then waits for the socket, the pipe or the timeout.
void Presenter::ReadEvents() {
  pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
  std::vector<MSG> posts;
  std::vector<PendingDrop> drops;
  for (;;) {
    {
      std::lock_guard hold(lock_);
      // XPending also sends Xlib's output buffer and reads the socket, so the loop takes in events
      // that arrive while it runs.
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
      }
      pointer_.Flush();
      pointer_.ReadAnswers();
      // Both local vectors are empty at this point, so the swap takes the collected items and
      // leaves empty lists for the next round.
      posts.swap(posts_);
      drops.swap(drops_);
    }
    SendPosts(posts);
    for (const PendingDrop& drop : drops) PostDropFiles(drop.window, drop.files, drop.point);
    drops.clear();
    if (poll(watched, 2, kQueuedEventsWithinMs) < 0 && errno != EINTR) return;
    // The destructor's byte ends the thread here, after the round's posts have been sent.
    if (watched[1].revents) return;
  }
}

void Presenter::SendPosts(std::vector<MSG>& posts) {
  for (const MSG& post : posts) {
    if (PostMessageW(post.hwnd, post.message, post.wParam, post.lParam) || post.message != WM_TIMER) continue;
    std::lock_guard hold(lock_);
    auto found = windows_.find(post.hwnd);
    if (found != windows_.end()) found->second.woken = false;  // a later event tries again
  }
  posts.clear();
}

void Presenter::PointerOver(::Window id) {
  // Motion within one window stops here and costs no request.
  if (id == pointerWindow_) return;
  pointerWindow_ = id;
  XDefineCursor(display_, id, shownCursor_);
}

// The caller holds the lock.
HWND Presenter::WindowOfLocked(::Window id) const {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

void Presenter::Queue(HWND window, InputEvent event) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return;
  Presented& presented = found->second;
  // The time is taken here rather than on delivery, so a busy owning thread does not shift it.
  event.ticks = ks::CurrentClock().Ticks();
  // Add stands first because it must run for each event; with the flag tested first, events
  // arriving while a wake-up is pending would be lost. One wake-up serves all the events queued
  // until Deliver takes them.
  if (presented.pending.Add(event) && !presented.woken) {
    presented.woken = true;
    posts_.push_back(MSG{window, WM_TIMER, kDeliverId, reinterpret_cast<LPARAM>(&DeliverProc), 0, {}});
  }
}

void Presenter::Handle(XEvent& event) {
  HWND window = WindowOfLocked(event.xany.window);
  // Runs on the event thread with the lock held. Events for X windows not in the table, such as
  // one just destroyed, are dropped.
  if (!window) return;
  // Drag and drop sees these two types first; what it does not take, such as the window manager's
  // close message, goes on to the switch.
  if ((event.type == ClientMessage || event.type == SelectionNotify) &&
      xdnd_.Handle(event, window, event.xany.window, drops_))
    return;
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease: {
      PointerOver(event.xany.window);
      if (auto input = FromButton(event.xbutton, event.type == ButtonPress)) Queue(window, *input);
      break;
    }
    case MotionNotify: {
      PointerOver(event.xany.window);
      InputEvent input;
      input.kind = InputEvent::kMotion;
      input.x = event.xmotion.x;
      input.y = event.xmotion.y;
      input.keys = KeysOf(event.xmotion.state);
      Queue(window, input);
      break;
    }
    case EnterNotify:
      PointerOver(event.xany.window);
      break;
    case KeyPress:
    case KeyRelease: {
      const InputEvent input = FromKey(event.xkey, event.type == KeyPress);
      // A key without a virtual key is dropped together with any character it typed.
      if (input.virtualKey) Queue(window, input);
      break;
    }
    case ConfigureNotify: {
      Presented& presented = windows_[window];
      // Children are placed only by the window layer, so their notifications carry no news.
      if (!presented.topLevel || event.xconfigure.window != presented.id) break;
      int x = 0, y = 0;
      ::Window child = 0;
      // The event's position may be relative to a frame the window manager put around the window.
      // Translating the window's own (0, 0) gives the screen position: for a frame at (100, 100)
      // holding the client area 20 pixels down, it is (100, 120).
      XTranslateCoordinates(display_, presented.id, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
      const RECT now{x, y, x + event.xconfigure.width, y + event.xconfigure.height};
      // An echo of a move made by Place matches the stored rectangle and is not passed on.
      if (now.left == presented.known.left && now.top == presented.known.top && now.right == presented.known.right &&
          now.bottom == presented.known.bottom)
        break;
      presented.known = now;
      InputEvent input;
      input.kind = InputEvent::kMoved;
      input.x = x;
      input.y = y;
      input.width = event.xconfigure.width;
      input.height = event.xconfigure.height;
      Queue(window, input);
      break;
    }
    case Expose:
      // The count tells how many Expose events of the same batch follow. Delivery redraws the
      // whole window, so only the last one is queued.
      if (event.xexpose.count == 0) {
        InputEvent input;
        input.kind = InputEvent::kExposed;
        Queue(window, input);
      }
      break;
    case FocusIn:
    case FocusOut:
      if (FocusCounts(event.xfocus)) {
        InputEvent input;
        input.kind = event.type == FocusIn ? InputEvent::kFocusIn : InputEvent::kFocusOut;
        Queue(window, input);
      }
      break;
    case DestroyNotify: {
      // Another client destroyed the window (xdotool windowclose): it is
      // forgotten, and a top-level one closes as a window manager's close.
      auto found = windows_.find(window);
      if (found == windows_.end() || event.xdestroywindow.window != found->second.id) break;
      // Read before the erase, which ends the entry's life. The input still pending goes with it,
      // and a child posts nothing.
      const bool topLevel = found->second.topLevel;
      byId_.erase(found->second.id);
      if (pointerWindow_ == found->second.id) pointerWindow_ = 0;
      windows_.erase(found);
      if (topLevel) posts_.push_back(MSG{window, WM_CLOSE, 0, 0, 0, {}});
      break;
    }
    case ClientMessage:
      // For a WM_PROTOCOLS message the first data item is the atom of the protocol meant.
      if (event.xclient.message_type == protocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_)
        posts_.push_back(MSG{window, WM_CLOSE, 0, 0, 0, {}});
      break;
    default:
      break;
  }
}

void Presenter::Deliver(HWND window) {
  std::deque<InputEvent> events;
  {
    std::lock_guard hold(lock_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    // The flag is cleared and the list emptied under one hold of the lock, so an event queued
    // right after finds an empty list and asks for a new wake-up. The events are then handled with
    // the lock free, since the window layer may call back into the presenter.
    found->second.woken = false;
    events = found->second.pending.Take();
  }
  for (const InputEvent& event : events) {
    // Tested before each event, because handling an earlier one can run code that destroys the
    // window; the rest are then dropped.
    if (!IsWindow(window)) return;
    // Keys go to the thread's focus window, as the layer's own keys do.
    HWND keyTarget = GetFocus() ? nullptr : window;
    switch (event.kind) {
      case InputEvent::kPress:
      case InputEvent::kRelease:
        PostMouseAt(window, event.message, event.x, event.y, event.keys, event.ticks);
        break;
      case InputEvent::kMotion:
        PostMouse(window, WM_MOUSEMOVE, event.x, event.y, event.keys);
        break;
      case InputEvent::kWheel:
        PostWheel(window, event.x, event.y, event.notches, event.keys);
        break;
      case InputEvent::kKeyDown:
        // A character is stored only for a key down that was really posted, so the queue stays in
        // step with the messages. This thread also handles those messages, so none is translated
        // before its character is stored.
        if (PostKeyDown(keyTarget, event.virtualKey)) {
          std::lock_guard hold(lock_);
          std::deque<WCHAR>& remembered = keyCharacters_[event.virtualKey];
          // At 16 entries the oldest gives way, so the newest characters are the ones kept.
          if (remembered.size() == kMaxRememberedCharacters) remembered.pop_front();
          remembered.push_back(event.character);
        }
        break;
      case InputEvent::kKeyUp:
        PostKeyUp(keyTarget, event.virtualKey);
        break;
      case InputEvent::kMoved: {
        // X reports the client area while SetWindowPos takes the outer frame. A 400 by 300 client
        // area at (100, 120) starts as {100, 120, 500, 420} and is then widened by the borders and
        // caption its styles call for.
        RECT frame{event.x, event.y, event.x + event.width, event.y + event.height};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      }
      case InputEvent::kExposed: {
        // The decision is made under the lock, but InvalidateRect goes into the window layer and
        // so waits until it is released.
        bool redraw = false;
        {
          std::lock_guard hold(lock_);
          auto found = windows_.find(window);
          if (found != windows_.end() && found->second.mapped) {
            // A window OpenGL draws is drawn again; another's pixels are there.
            redraw = found->second.drawnByGl;
            if (!redraw) CopyPixels(window, found->second);
            XFlush(display_);
          }
        }
        if (redraw) InvalidateRect(window, nullptr, FALSE);
        break;
      }
      case InputEvent::kFocusIn: {
        SetForegroundWindow(window);
        HWND focus = GetFocus();
        // A control inside the window that already has the focus keeps it.
        if (focus != window && !IsChild(window, focus)) SetFocus(window);
        break;
      }
      case InputEvent::kFocusOut: {
        HWND focus = GetFocus();
        // If the focus has already moved to another window of this thread, it is left alone; only
        // a focus in this window or below it is cleared.
        if (focus == window || IsChild(window, focus)) SetFocus(nullptr);
        break;
      }
    }
  }
}

}  // namespace ks::ui::x11
