// The virtual key of an X key symbol: the keys the window layer's input
// knows (letters, digits, function keys, editing and arrow keys, Escape,
// Return, Tab, space, the modifiers and the punctuation keys of a US
// keyboard, Windows's VK_OEM_ keys); 0 for any other.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace ks::ui::x11 {

// The punctuation keys, by their unshifted character.
inline constexpr WPARAM kVkOemSemicolon = 0xBA;  // VK_OEM_1
inline constexpr WPARAM kVkOemPlus = 0xBB;       // =
inline constexpr WPARAM kVkOemComma = 0xBC;
inline constexpr WPARAM kVkOemMinus = 0xBD;
inline constexpr WPARAM kVkOemPeriod = 0xBE;
inline constexpr WPARAM kVkOemSlash = 0xBF;      // VK_OEM_2
inline constexpr WPARAM kVkOemGrave = 0xC0;      // VK_OEM_3
inline constexpr WPARAM kVkOemOpenBracket = 0xDB;   // VK_OEM_4
inline constexpr WPARAM kVkOemBackslash = 0xDC;     // VK_OEM_5
inline constexpr WPARAM kVkOemCloseBracket = 0xDD;  // VK_OEM_6
inline constexpr WPARAM kVkOemQuote = 0xDE;         // VK_OEM_7

// `keysym` is the key's unshifted symbol (XLookupKeysym index 0).
WPARAM VirtualKeyOf(unsigned long keysym);

}  // namespace ks::ui::x11
