// Presenting the window layer on an X11 display, for a program that asks:
//
//   std::string why;
//   if (!ks::ui::x11::Present(&why)) { print why; exit }   // before any window
//   ... create windows, run the message loop ...
//   ks::ui::x11::StopPresenting();                         // after the last window
//
// Every window of the layer then is an X window on the display DISPLAY
// names: a top-level window an application window named after its text
// (closing it posts WM_CLOSE), a child window an X subwindow at its place,
// a pop-up without a caption (a tooltip, a menu) an override-redirect
// window. What a window paints is copied to the screen after each paint
// and on Expose; X input arrives as the window layer's own injected input
// (input.h), posted to the thread that owns the window; capture grabs the
// pointer and SetCursor shows the X cursor of its role. Modal dialogs wait
// for the user; TrackPopupMenu shows the menu on the screen for the user to
// choose from (src/screen_menu.h), MessageBoxW a box with its buttons for
// the user to answer (src/screen_message_box.h).
//
// Nothing presents unless a program calls Present: headless stays the
// default whether DISPLAY is set or not. Events are read on a connection
// and a thread of the presenter's own; an X error is logged on stderr, a
// lost display ends the process with a message (exit status 1).
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ks::ui::x11 {

// Opens the display and installs the presenter; false (with why) when
// DISPLAY is not set, the display cannot be opened or its screen is not
// 24-bit true colour. Install before the first window and the first
// OpenGL context (the OpenGL layer then draws on this display).
KS_PLATFORM_API bool Present(std::string* why = nullptr);
// Back to headless: the presenter's thread ends and its connection closes.
KS_PLATFORM_API void StopPresenting();
KS_PLATFORM_API bool Presenting();

// Waits until the display has handled every request made so far (what was
// presented is on the screen).
KS_PLATFORM_API void Sync();

// The X window that shows a window of the layer; 0 for none.
KS_PLATFORM_API unsigned long XWindowOf(HWND window);

}  // namespace ks::ui::x11
