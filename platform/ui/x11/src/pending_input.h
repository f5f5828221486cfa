// What the presenter's event thread has read for one window and its owning
// thread has not yet handled: X events reduced to what the window layer
// needs, pointer motions coalesced (only the latest of a run is kept).
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/base/types.h"

namespace ks::ui::x11 {

struct InputEvent {
  enum Kind { kPress, kRelease, kWheel, kMotion, kKeyDown, kKeyUp, kMoved, kExposed, kFocusIn, kFocusOut };
  Kind kind = kMotion;
  int x = 0;  // client coordinates (kMoved: the client area on the screen)
  int y = 0;
  int width = 0;  // kMoved
  int height = 0;
  UINT message = 0;   // kPress, kRelease: WM_xBUTTONDOWN / UP
  WPARAM keys = 0;    // MK_ flags as they are after the event
  int notches = 0;    // kWheel
  WPARAM virtualKey = 0;  // kKeyDown, kKeyUp
  WCHAR character = 0;    // kKeyDown: what the keyboard layout gives (0: none)
  uint64_t ticks = 0;     // when it was read, on the clock
};

class PendingInput {
 public:
  // True when the list was empty (the owner then has to be woken).
  bool Add(const InputEvent& event) {
    if (event.kind == InputEvent::kMotion && !events_.empty() && events_.back().kind == InputEvent::kMotion) {
      events_.back() = event;
      return false;
    }
    events_.push_back(event);
    return events_.size() == 1;
  }
  std::deque<InputEvent> Take() { return std::exchange(events_, {}); }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace ks::ui::x11
