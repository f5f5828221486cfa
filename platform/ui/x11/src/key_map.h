// The virtual key of an X key symbol: the keys the window layer's input
// knows (letters, digits, function keys, editing and arrow keys, Escape,
// Return, Tab, space and the modifiers); 0 for any other.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace ks::ui::x11 {

// `keysym` is the key's unshifted symbol (XLookupKeysym index 0).
WPARAM VirtualKeyOf(unsigned long keysym);

}  // namespace ks::ui::x11
