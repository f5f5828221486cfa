// A message box on the screen while the X11 presenter runs: MessageBoxW
// reaches it through the presenter's modal answerer. It is a modal dialog
// of the window layer (so a top-level X window named after its caption)
// with the text and one push button for each answer its type offers, the
// default one marked; it waits for the user. Enter presses the default
// button, Escape and the close request answer Cancel where the box has it
// (OK where it has only OK), as Windows' message boxes do.
//
//   const int answer = ks::ui::x11::ShowMessageBoxOnScreen(owner, text, caption, MB_OKCANCEL);
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ks::ui::x11 {

int ShowMessageBoxOnScreen(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type);

}  // namespace ks::ui::x11
