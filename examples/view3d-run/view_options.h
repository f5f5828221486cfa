// view3d-run's views: the --view option and the lines that list the
// document's views and the active camera.
//
//   std::string view;
//   if (!TakeViewOption(argc, argv, view)) ...usage...
//   int status = ReportViews(*control, view.empty() ? nullptr : view.c_str());
#pragma once

#include <string>

#include "viewer3d/iorbis.h"

// Removes "--view NAME" from the arguments and keeps NAME; false when
// --view has no name after it.
bool TakeViewOption(int& argc, char** argv, std::string& name);

// Prints "view ID NAME" for every view ViewGetFirst / ViewGetNext list
// (" start" after the start view); with a name, applies that view to every
// viewport without transitions (3 and "view3d-run: no view named NAME"
// when there is none); last "camera eye X Y Z target X Y Z up X Y Z" of
// the active viewport. Its exit status.
int ReportViews(IOrbis& control, const char* viewName);
