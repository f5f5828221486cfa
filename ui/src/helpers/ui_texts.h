// Texts of the UI resource module by id, as the 2D menus caption their
// items: as they stand, or with "%1" filled in (message-format rules); and
// a change date as the trees show it.
//
//   CommandState(kCommandDefault, 0, ksui::UiTextWith(87, name).c_str());   // "&Hide Sheet 1"
//   items->SetCellCaption(node, 2, ksui::ChangeDateText(2026, 12, 29, 20, 45, 0));
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksui {

// Empty when the module has no such text.
ks::wstring UiText(UINT id);
ks::wstring UiTextWith(UINT id, ks::wstring_view insert);
// "<short date> <time>" in the user's locale.
ks::wstring ChangeDateText(int year, int month, int day, int hour, int minutes, int seconds);

}  // namespace ksui
