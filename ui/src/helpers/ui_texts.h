// Texts of the UI resource module by id, as the 2D menus caption their
// items: as they stand, or with "%1" filled in (message-format rules).
//
//   CommandState(kCommandDefault, 0, ksui::UiTextWith(87, name).c_str());   // "&Hide Sheet 1"
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksui {

// Empty when the module has no such text.
ks::wstring UiText(UINT id);
ks::wstring UiTextWith(UINT id, ks::wstring_view insert);

}  // namespace ksui
