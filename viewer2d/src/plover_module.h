// What the Plover module keeps for the whole process: the table of live
// controls, which document objects bind their owner through (an owner
// handed over as a VT_PTR is taken only when it is a control found here),
// and the one start of GDI+ that the first control makes.
#pragma once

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

}  // namespace plover
