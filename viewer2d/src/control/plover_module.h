// What the Plover module keeps for the whole process: the table of live
// controls, which document objects bind their owner through (an owner
// handed over as a VT_PTR is taken only when it is a control found here),
// the one start of GDI+ that the first control makes, and the working
// folder.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace plover {

class CPlover;

void AddLiveControl(CPlover* control);
void RemoveLiveControl(CPlover* control);
// The control at that address while it lives; null for anything else.
CPlover* FindLiveControl(const void* address);

// Starts GDI+ the first time it is called in the process; it is never shut
// down by the module.
void StartGdiplusOnce();
// How many times the module started GDI+ (0 or 1).
int GdiplusStartsByModule();

// The module's cursors (resources 104, 201 and 202 of the module that holds this
// code), loaded on first use and kept while the module is loaded, as shared
// cursors are; null when the module carries none.
HCURSOR ModuleCursor(WORD id);

// The folder for temporary files that document locations and drawables'
// image files use: the last WorkingFolder any control was given (emptied
// by each new control). Controls of two threads may set and read it at
// once: it is kept under a lock and read as a copy.
void SetProcessWorkingFolder(std::u16string folder);
std::u16string ProcessWorkingFolder();

}  // namespace plover
