// The notes' paste: the clipboard's Unicode text (CF_UNICODETEXT), whole.
#pragma once

#include "platform/base/wstr.h"

namespace ombra {

// Appends the clipboard's text to `text`; false when the clipboard cannot be
// opened or holds no Unicode text.
bool AppendClipboardText(ks::wstring& text);

}  // namespace ombra
