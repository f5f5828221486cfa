// Appending the items of the control's popups, each described whole
// (InsertMenuItemW at the menu's end), and the check and enable steps the
// menus' synchronisation repeats.
//
//   orbis3d::AppendMenuText(menu, 110, u"Rotate", MFS_CHECKED);
//   orbis3d::AppendMenuSeparator(menu);
//   orbis3d::AppendMenuPopup(menu, views, u"Views");
//   orbis3d::CheckMenuItems(menu, {200, 201, 202}, false);
#pragma once

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/ui/menu.h"

namespace orbis3d {

// Each returns false when the item could not be added.
bool AppendMenuText(HMENU menu, UINT id, const WCHAR* text, UINT state = MFS_ENABLED);
bool AppendMenuSeparator(HMENU menu);
// The popup goes into `menu` (the id is 0 unless one is given).
bool AppendMenuPopup(HMENU menu, HMENU popup, const WCHAR* text, UINT id = 0);

void CheckMenuItems(HMENU menu, std::initializer_list<UINT> ids, bool checked);
void CheckMenuRange(HMENU menu, UINT first, UINT last, bool checked);
void EnableMenuCommand(HMENU menu, UINT id, bool enabled);
bool IsMenuItemChecked(HMENU menu, UINT id);
// A new text for item `id` (by command).
void SetMenuItemText(HMENU menu, UINT id, const WCHAR* text);

}  // namespace orbis3d
