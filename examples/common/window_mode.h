// --window of view3d-run and ui-run: the model in a window on the X
// display, for a person to turn with the mouse.
//
//   if (examples::TakeWindowOption(argc, argv) && !examples::StartPresenting("view3d-run")) return 1;
//   HWND host = examples::CreateHostWindow("Kestrane - " + name, width, height);
//   ... attach the control, load ...
//   int status = examples::RunWindow(*control, *site, host);
//   examples::StopPresenting();
//
// Without DISPLAY (or in a build without the X11 presenter) StartPresenting
// prints "PROGRAM: --window needs an X display (...)". The host is a
// top-level window of the title given whose client area the control fills
// as it is sized. RunWindow prints "window 0xID WxH" (the host's X
// window and client size) once the first frame is on screen, and
// "camera eye X Y Z target X Y Z" of the active viewport with it and
// after each button release and wheel step; it returns 0 when the window
// is closed or the program gets SIGINT or SIGTERM.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/com/control_site.h"
#include "viewer3d/iorbis.h"

namespace examples {

// Removes "--window" from the arguments; whether it was there.
bool TakeWindowOption(int& argc, char** argv);
// Presents the window layer on the X display; false with the message
// printed. Before the first window and OpenGL context.
bool StartPresenting(const char* program);
void StopPresenting();
HWND CreateHostWindow(const std::string& title, int width, int height);
// Pixels at the left of the host's client area that the control leaves to
// another pane as the host is sized (0 unless set).
void SetLeftPane(int width);
// Runs the window until it is closed (or SIGINT / SIGTERM); 0.
int RunWindow(IOrbis& control, ks::ControlSite& site, HWND host);
// The same for any control (the 2D control), without camera lines.
int RunWindow(ks::ControlSite& site, HWND host);
// Whether SIGINT or SIGTERM came since StartPresenting (`msg`, when given,
// may be the message that says so); a program with a loop of its own ends
// it then.
bool StopRequested(const MSG* msg = nullptr);

}  // namespace examples
