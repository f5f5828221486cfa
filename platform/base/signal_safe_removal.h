// Removing a folder tree from a signal handler, or from a process about to
// end with other threads still running: only calls a handler may make (no
// allocation, no lock, no stdio), so a run that ends on SIGTERM, a crash or
// a lost display still takes its temporary files with it.
//
//   ks::RemoveTreeFromSignal("/tmp/transmute-Ab12Cd");   // the folder goes, with all below it
//
// Links are removed, never followed; a file system mounted below is left
// alone; folders deeper than 64 levels stay. What cannot be removed stays
// (the pass goes on past it).
#pragma once

#include "platform/base/export.h"

namespace ks {

KS_PLATFORM_API void RemoveTreeFromSignal(const char* folder) noexcept;

}  // namespace ks
