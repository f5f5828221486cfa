// --window of ole-container: the container on the X display as Word shows
// an embedded object. The object is drawn inactive at its place; a double
// click on it activates it in place (the viewer then covers it) and prints
// "activated", Escape deactivates it and prints "deactivated".
//
//   HWND window = CreateContainerWindow(260, 200);   // before the object is made
//   ... the steps ...
//   RunContainerWindow(window, object, site, position);  // until closed, SIGINT or SIGTERM
//
// It prints "window 0xID WxH" (the X window and its client size) and
// "object X Y W H" (the object's place in it) once the window is on screen.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/ole_object.h"

HWND CreateContainerWindow(int width, int height);
int RunContainerWindow(HWND window, IOleObject* object, IOleClientSite* site, const RECT& position);
