// OrbisMenus: the 3D control's popup menus and the command a choice left
// for the menu-command timer. One per control, on its window thread.
//
// The full and short context menus share the Help popup; the Tools popup
// joins the full menu only when tools are shown; the grid and advanced
// popups belong to no menu (their commands stay in the dispatch). The
// ruler menu and its Units popup answer the ruler band.
#pragma once

#include "platform/ui/window_types.h"

namespace orbis3d {

struct OrbisMenus {
  HMENU full = nullptr;
  HMENU shortMenu = nullptr;
  HMENU file = nullptr;
  HMENU more = nullptr;
  HMENU tools = nullptr;
  HMENU views = nullptr;
  HMENU grid = nullptr;
  HMENU viewports = nullptr;
  HMENU advanced = nullptr;
  HMENU help = nullptr;
  HMENU ruler = nullptr;
  HMENU units = nullptr;

  // The command chosen last, parked until the menu-command timer runs it
  // (0: none); a later choice replaces it.
  int pending = 0;
  bool commandPending = false;
  // The id the next host command (IOrbis::AddMenuCommand) takes.
  int nextUserCommand = 10000;
  // The left button's action as the menus show it (0 rotate, 1 zoom, 2 pan).
  int shownMouseMode = 0;
  // What the ruler menu answered last (0: cancelled).
  int pendingRuler = 0;
};

}  // namespace orbis3d
