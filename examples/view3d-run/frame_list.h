// view3d-run's --frames option: after the load, the control's reference
// frames in the order of its ReferenceFrames collection, one line each:
//   frame ID USERID ACTIVE VISIBLE OX OY OZ XX XY XZ YX YY YZ ZX ZY ZZ
// (ACTIVE and VISIBLE 1 or 0; the origin and the x, y and z axes in world
// coordinates, "%.6f").
//
//   bool frames = TakeFramesOption(argc, argv);
//   int status = PrintFrames(*control);   // 0, or 1 when a call failed
#pragma once

#include "platform/com/dispatch.h"

// Removes "--frames" from the arguments; true when it was there.
bool TakeFramesOption(int& argc, char** argv);

int PrintFrames(IDispatch& control);
