/*
 * Translates an X keysym to the virtual key code the window layer uses, keeping no state.
 * Contiguous runs (letters, digits, F1 to F12) are converted by offset, the rest by a switch, and
 * 0 means the key has no counterpart.
 */
#include "platform/ui/x11/src/key_map.h"

#include "platform/ui/messages.h"

#include <X11/keysym.h>

namespace ks::ui::x11 {

WPARAM VirtualKeyOf(unsigned long keysym) {
  // Both letter cases give the same code, since a virtual key names the key and not the character:
  // XK_c and XK_C both become 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + (keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 'A' + (keysym - XK_A);
  if (keysym >= XK_0 && keysym <= XK_9) return '0' + (keysym - XK_0);
  // XK_F5 becomes VK_F1 + 4; F13 and above give 0.
  if (keysym >= XK_F1 && keysym <= XK_F12) return VK_F1 + (keysym - XK_F1);
  switch (keysym) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_BackSpace: return VK_BACK;
    // X reports Shift+Tab as XK_ISO_Left_Tab, so without this case it would give 0.
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: return VK_MENU;
    case XK_Left: return VK_LEFT;
    case XK_Up: return VK_UP;
    case XK_Right: return VK_RIGHT;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    // Punctuation: without a key of its own its characters never arrived.
    case XK_semicolon: return kVkOemSemicolon;
    // Only the unshifted keysym is listed: XK_plus gives 0.
    case XK_equal: return kVkOemPlus;
    case XK_comma: return kVkOemComma;
    case XK_minus: return kVkOemMinus;
    case XK_period: return kVkOemPeriod;
    case XK_slash: return kVkOemSlash;
    case XK_grave: return kVkOemGrave;
    case XK_bracketleft: return kVkOemOpenBracket;
    case XK_backslash: return kVkOemBackslash;
    case XK_bracketright: return kVkOemCloseBracket;
    case XK_apostrophe: return kVkOemQuote;
    default: return 0;
  }
}

}  // namespace ks::ui::x11
