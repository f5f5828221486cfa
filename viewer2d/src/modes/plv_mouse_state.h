// PlvMouseState: the pointer as the control saw it at one input message,
// filled by the control's input routing before each mouse, wheel and
// character message and passed to the interaction-mode handlers, which may
// keep copies of it.
//
//   if (state.ButtonDown(kPlvLeftButton) && state.ModifiersAre(kPlvCtrl)) ...
//
// Modifiers are sampled on mouse moves, wheel turns and characters only, so
// a button message sees the keys as the last of those found them.
#pragma once

#include <cstdint>

namespace plover {

// Button bits: left, middle, and the third column of the navigator's action
// table (the routing never sets it; it is configuration only).
inline constexpr uint32_t kPlvLeftButton = 1;
inline constexpr uint32_t kPlvMiddleButton = 2;
inline constexpr uint32_t kPlvRightButton = 4;
// Modifier bits.
inline constexpr uint32_t kPlvCtrl = 1;
inline constexpr uint32_t kPlvShift = 2;
inline constexpr uint32_t kPlvAlt = 4;

struct PlvMouseState {
  int32_t x = 0, y = 0;    // client pixels, sign-extended 16-bit coordinates
  uint32_t buttons = 0;    // kPlv*Button bits
  uint32_t modifiers = 0;  // kPlvCtrl, kPlvShift, kPlvAlt bits
  int32_t wheel = 0;       // the wheel delta / 50, truncated (a notch gives 2)

  // True when any button of the mask is down.
  bool ButtonDown(uint32_t mask) const { return (buttons & mask) != 0; }
  // True when exactly these modifiers are held, or, for a non-empty set,
  // when all of them are held among others: ModifiersAre(0) means none.
  bool ModifiersAre(uint32_t set) const {
    if (modifiers == set) return true;
    return set != 0 && (modifiers & set) == set;
  }
};

}  // namespace plover
