// The creatable command-bar classes in the exe module's object map: the
// bar, the button and the popup, made (or aggregated) by clients through
// their class ids or ProgIDs ("KestranePro.CommandBar", ".9" and the
// others, kestrane_ids.h), registered with the program's own path. Made
// this way they wrap nothing of the frame's bars (their defaults).
//
//   AddCommandBarClasses(module.ObjectMap());
#pragma once

#include <vector>

#include "app/src/exe/kestrane_pro_module.h"

namespace kestrane {

void AddCommandBarClasses(std::vector<ObjectMapEntry>& map);

}  // namespace kestrane
