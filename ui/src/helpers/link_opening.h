// Opening the link a markup carries. The link came with the document, so
// only web and mail addresses (http:, https:, mailto:) and existing local
// files that are not programs (a regular file without execute permission)
// are opened, with the desktop's handler started as a program with the link
// as its one argument (no shell reads it); anything else is refused with a
// message box naming the link.
//
//   ksui::OpenMarkupLink(dialogWindow, u"https://example.com/spec.pdf");
#pragma once

#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ksui {

// Whether the rule above lets the link be opened.
bool MayOpenMarkupLink(ks::wstring_view link);
// True when the handler was started; false after the refusal's box or
// when the handler could not start.
bool OpenMarkupLink(HWND owner, ks::wstring_view link);

}  // namespace ksui
