// view3d-run --window: the model in a window on the X display, for a
// person to turn with the mouse.
//
//   if (view3d_run::TakeWindowOption(argc, argv) && !view3d_run::StartPresenting()) return 1;
//   HWND host = view3d_run::CreateHostWindow(file, width, height);
//   ... attach the control, load ...
//   int status = view3d_run::RunWindow(*control, *site, host);
//   view3d_run::StopPresenting();
//
// Without DISPLAY (or in a build without the X11 presenter) StartPresenting
// prints "view3d-run: --window needs an X display (...)". The host is a
// top-level window named "Kestrane - NAME" whose client area the control
// fills as it is sized. RunWindow prints "window 0xID WxH" (the host's X
// window and client size) once the first frame is on screen, and
// "camera eye X Y Z target X Y Z" of the active viewport with it and
// after each button release and wheel step; it returns 0 when the window
// is closed or the program gets SIGINT or SIGTERM.
#pragma once

#include "platform/base/types.h"
#include "platform/com/control_site.h"
#include "viewer3d/iorbis.h"

namespace view3d_run {

// Removes "--window" from the arguments; whether it was there.
bool TakeWindowOption(int& argc, char** argv);
// Presents the window layer on the X display; false with the message
// printed. Before the first window and OpenGL context.
bool StartPresenting();
void StopPresenting();
HWND CreateHostWindow(const char* file, int width, int height);
// Runs the window until it is closed (or SIGINT / SIGTERM); 0.
int RunWindow(IOrbis& control, ks::ControlSite& site, HWND host);

}  // namespace view3d_run
