// Menu resources copied into the command-bars control's popups.
//
//   ksui::LoadResourceMenu(u"BACKGROUND", controls);    // IDM2_BACKGROUND at level 2
//
// LoadResourceMenu takes "IDM_<name>" from the host's resource module while
// the style option usecontextresources is on and the host has a module
// (falling back to the UI resource module), else "IDM<level>_<name>" from
// the UI resource module; it copies the popup of the menu's first item and
// turns the option off again (one menu only), also when the copy fails. A
// menu found nowhere leaves the controls as they were. The UI resource
// module's menus are loaded once each and kept for the process (its
// templates never change); a host module's are loaded and destroyed per
// popup.
// CopyMenuToCommandBar appends a menu's items: sub-menus as popup controls
// (type 2) filled recursively, text items as buttons (type 1) with their
// ids, both temporary; a separator makes the next control start a group.
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/dispatch.h"
#include "platform/ui/window_types.h"

namespace ksui {

void LoadResourceMenu(ks::wstring_view name, IDispatch* controls);
void CopyMenuToCommandBar(HMENU menu, IDispatch* controls);
// Turns usecontextresources off (a style put, so StyleChanged is raised).
void ResetContextResources();

}  // namespace ksui
