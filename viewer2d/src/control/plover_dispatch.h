// IPlover's dispatch table: its late-bound names and dispids. The control
// implements IPlover with ks::Dual<IPlover>, which finds the table through
// KsDispatchTableOf; link plover_dispatch_core. Every entry calls through
// the interface, so a member answers late-bound exactly as it does
// early-bound. Pages (103) and CreatePage (1000) join the table with the
// page interfaces they hand out.
#pragma once

#include "viewer2d/iplover.h"

namespace ks {
class DispatchTable;
}

const ks::DispatchTable& KsDispatchTableOf(IPlover*);
