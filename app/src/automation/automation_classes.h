// The creatable automation classes in the exe module's object map: the
// Application and Components objects ("KestranePro.Application",
// "KestranePro.Components", ".9" each; kestrane_ids.h), registered with the
// program's path. Made by a client they attach to the process's running
// application when called (ks_application.h).
//
//   AddAutomationClasses(module.ObjectMap());
#pragma once

#include <vector>

#include "app/src/exe/kestrane_pro_module.h"

namespace kestrane {

void AddAutomationClasses(std::vector<ObjectMapEntry>& map);

}  // namespace kestrane
