// The shortcut-bar kit's language: the resource file of the kit's texts
// for the product's UI language (the LanguageID of its installed-application
// key), set on the kit's global-settings object (property 100). Languages
// the kit has no file for set nothing.
//
//   SetShortcutBarResourceFile(settings.Get());   // 1031: "SuitePro.ResourceDe.dll"
#pragma once

#include "platform/com/dispatch.h"

namespace kscommon {

// The file for a language; null for one the kit has none for.
const WCHAR* ShortcutBarResourceFileOf(LANGID language);
// Raises VelComError when the settings object refuses the file.
void SetShortcutBarResourceFile(IDispatch* settings);

}  // namespace kscommon
