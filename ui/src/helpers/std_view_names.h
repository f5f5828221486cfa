// The names of the 3D control's standard views (types 1 to 26) as each user
// sees them: a name the user gave is kept under the host application's
// entry of HKEY_CURRENT_USER, "Workspace\Viewer\StdViews", as a text value
// named by the type in decimal; without one the UI module's default text
// stands (front 30, back 31, top 28, bottom 29, right 32, left 33 for types
// 1..6, 11..16 and 21..26; 9 cross-section 34, 10 2D view 27, 20 home 739;
// "#Unknown#" for another type).
//
//   ks::wstring name = ksui::GetStdViewName(23);            // "Top" unless renamed
//   if (ksui::StoreStdViewName(23, u"Plan")) ...            // false without an application key
//
// Both read the settings object's application key on every call; with none
// the name is empty and nothing is stored.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksui {

inline constexpr WCHAR kStdViewNamesKey[] = u"Workspace\\Viewer\\StdViews";
inline constexpr WCHAR kUnknownStdViewName[] = u"#Unknown#";

// The UI module's text of a view type's default name; 0 for a type without one.
UINT StdViewDefaultText(LONG type);
ks::wstring GetStdViewName(LONG type);
// False for a type outside 1..26, an empty name, no application key or a
// failed write.
bool StoreStdViewName(LONG type, const WCHAR* name);

}  // namespace ksui
