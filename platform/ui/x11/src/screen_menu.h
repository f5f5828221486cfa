// A popup menu on the screen while the X11 presenter runs: TrackPopupMenu
// reaches it through the presenter's modal answerer. Each level of the
// menu is a caption-less pop-up window of the window layer (so an
// override-redirect X window), painted in the menu font and colours; the
// pointer is grabbed for the whole run.
//
//   const int command = ks::ui::x11::TrackMenuOnScreen(menu, x, y, owner);   // 0: none
//
// The item under the pointer is lit and a popup item opens its submenu
// beside it as the pointer rests on it. A button released over an enabled
// command chooses it (the release of the press that opened the menu, at
// the spot where it opened, chooses nothing); greyed items, separators and
// popup items choose nothing. A press outside every level, or Escape on
// the first level, dismisses the menu; Escape and Left close a submenu;
// Up and Down move the lit item, Right or Return open a lit popup and
// Return chooses a lit command.
#pragma once

#include "platform/ui/window_types.h"

namespace ks::ui::x11 {

// The geometry of a level: a border round the items, each command or
// popup item of the font's height plus padding, each separator of its own.
inline constexpr int kMenuBorder = 2;
inline constexpr int kMenuSeparatorHeight = 7;

int TrackMenuOnScreen(HMENU menu, int x, int y, HWND owner);

}  // namespace ks::ui::x11
