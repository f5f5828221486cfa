// A number for caching what was read from the registry: it changes whenever
// a read might answer differently than before, and stays the same while
// nothing changed.
//
//   if (cached.generation != ks::RegistryGeneration()) ... read the registry again ...
//
// Take the number before reading what it guards: a change landing between
// the two then shows as a new number at the next check.
//
// It changes with every change this process makes (even one that turned out
// to change nothing), with another process's change once it is in the hive
// file, and with a new registry root. Cheap while nothing changed: no system
// call (see registry.h, "Persistence").
#pragma once

#include "platform/base/export.h"

namespace ks {

KS_PLATFORM_API unsigned long long RegistryGeneration();

}  // namespace ks
