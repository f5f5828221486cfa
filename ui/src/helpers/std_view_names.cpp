/*
 * Looks up a view type's name in the user's registry first and turns to the default text only when
 * nothing is found there. Reading and storing both open the application's entry and then the names
 * key below it, and close them in the reverse order.
 */
#include "ui/src/helpers/std_view_names.h"

#include <string>

#include "ui/src/helpers/ui_texts.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_app_management.h"

namespace ksui {
namespace {

// The registry holds 254 characters of a name.
constexpr DWORD kStoredNameLength = 254;

ks::wstring ValueName(LONG type) { return ks::ToUtf16(std::to_string(type)); }

}  // namespace

UINT StdViewDefaultText(LONG type) {
  // Types 1..6 and 11..16 number the same six directions as 21..26.
  static constexpr UINT kDirections[] = {30, 31, 28, 29, 32, 33};
  // The last digit picks the direction: 3, 13 and 23 all give index 2, text 28. The range test
  // must come first, since 7 would give index 6, past the six entries.
  if ((type >= 1 && type <= 6) || (type >= 11 && type <= 16) || (type >= 21 && type <= 26))
    return kDirections[(type - 1) % 10];
  switch (type) {
    case 9:
      return 34;
    case 10:
      return 27;
    case 20:
      return 739;
    default:
      return 0;
  }
}

ks::wstring GetStdViewName(LONG type) {
  const ks::wstring& application = KsuiSettings::GetInstance().GetApplicationKey();
  if (application.empty()) return {};
  ks::wstring name;
  VelAppManagement apps;
  if (apps.OpenApplication(application.c_str(), HKEY_CURRENT_USER, KEY_ALL_ACCESS)) {
    VelRegKey names(apps.ApplicationKey(), kStdViewNamesKey, KEY_READ);
    WCHAR buffer[kStoredNameLength + 1] = {};
    if (names.IsOpen() && names.QueryString(ValueName(type).c_str(), buffer, kStoredNameLength, u"")) name = buffer;
    names.Close();
    apps.CloseApplication();
  }
  // An empty stored text counts as no name. A type without a default, such as 7, can still show a
  // stored name; otherwise it gets the unknown text.
  if (!name.empty()) return name;
  const UINT text = StdViewDefaultText(type);
  return text ? UiText(text) : ks::wstring(kUnknownStdViewName);
}

bool StoreStdViewName(LONG type, const WCHAR* name) {
  if (!IsStandardViewId(type) || !name || !*name) return false;
  const ks::wstring& application = KsuiSettings::GetInstance().GetApplicationKey();
  if (application.empty()) return false;
  VelAppManagement apps;
  if (!apps.OpenApplication(application.c_str(), HKEY_CURRENT_USER, KEY_ALL_ACCESS)) return false;
  VelRegKey names(apps.ApplicationKey(), kStdViewNamesKey, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
  // The outcome is kept rather than returned at once, so that both keys are closed after a failed
  // write too.
  const bool stored = names.IsOpen() && names.SetString(ValueName(type).c_str(), name);
  names.Close();
  apps.CloseApplication();
  return stored;
}

}  // namespace ksui
