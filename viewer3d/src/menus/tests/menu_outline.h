// A popup menu as text for the menu tests, one item a line, two spaces of
// indent per level: `ID "TEXT"` with the words checked, greyed and default
// that apply, `-` for a separator, `> "TEXT"` for a popup.
#pragma once

#include <string>

#include "platform/base/wstr.h"
#include "platform/ui/menu.h"

namespace orbis_test {

inline std::string MenuOutline(HMENU menu, int depth = 0) {
  std::string out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    WCHAR text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    const std::string quoted = "\"" + ks::ToUtf8(text) + "\"";
    // A popup's state carries its item count in the high bits: asked first.
    if (HMENU sub = GetSubMenu(menu, i)) {
      out += indent + "> " + quoted + "\n" + MenuOutline(sub, depth + 1);
    } else if (state & MF_SEPARATOR) {
      out += indent + "-\n";
    } else {
      out += indent + std::to_string(GetMenuItemID(menu, i)) + " " + quoted;
      if (state & MF_CHECKED) out += " checked";
      if (state & MF_GRAYED) out += " greyed";
      if (state & MFS_DEFAULT) out += " default";
      out += "\n";
    }
  }
  return out;
}

}  // namespace orbis_test
