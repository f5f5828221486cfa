/*
 * Builds and updates popup menus through the Win32 menu calls. The append functions fill a zeroed
 * descriptor, name the valid fields in its mask and share one insertion step that reports failure
 * as false. The other functions address existing items by command id and drop the calls' results,
 * so an id the menu lacks is passed over silently.
 */
#include "viewer3d/src/menus/orbis_menu_items.h"

namespace orbis3d {
namespace {

MENUITEMINFOW MenuItemDescriptor() {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  return info;
}

bool AppendDescribed(HMENU menu, const MENUITEMINFOW& info) {
  if (!menu) return false;
  const int count = GetMenuItemCount(menu);
  // The item count is also the position after the last item: with 3 items the new one goes to 3. A
  // count of -1 means the query failed.
  return count >= 0 && InsertMenuItemW(menu, static_cast<UINT>(count), TRUE, &info);
}

}  // namespace

bool AppendMenuText(HMENU menu, UINT id, const WCHAR* text, UINT state) {
  MENUITEMINFOW info = MenuItemDescriptor();
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
  info.fType = MFT_STRING;
  info.fState = state;
  info.wID = id;
  info.dwTypeData = const_cast<WCHAR*>(text);
  return AppendDescribed(menu, info);
}

bool AppendMenuSeparator(HMENU menu) {
  MENUITEMINFOW info = MenuItemDescriptor();
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_SEPARATOR;
  return AppendDescribed(menu, info);
}

bool AppendMenuPopup(HMENU menu, HMENU popup, const WCHAR* text, UINT id) {
  // A popup that was never created is refused here, before an item without a submenu can be added.
  if (!popup) return false;
  MENUITEMINFOW info = MenuItemDescriptor();
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
  info.fType = MFT_STRING;
  info.wID = id;
  info.hSubMenu = popup;
  info.dwTypeData = const_cast<WCHAR*>(text);
  return AppendDescribed(menu, info);
}

void CheckMenuItems(HMENU menu, std::initializer_list<UINT> ids, bool checked) {
  for (UINT id : ids) CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CheckMenuRange(HMENU menu, UINT first, UINT last, bool checked) {
  for (UINT id = first; id <= last; ++id) CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void EnableMenuCommand(HMENU menu, UINT id, bool enabled) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool IsMenuItemChecked(HMENU menu, UINT id) {
  const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
  // The -1 for a missing item has every bit set, so the MF_CHECKED test alone would call it
  // checked.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

void SetMenuItemText(HMENU menu, UINT id, const WCHAR* text) {
  MENUITEMINFOW info = MenuItemDescriptor();
  // With only the string in the mask, the item keeps its id, state and submenu.
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<WCHAR*>(text);
  SetMenuItemInfoW(menu, id, FALSE, &info);
}

}  // namespace orbis3d
