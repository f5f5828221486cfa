// IOrbis's dispatch table: its late-bound names and dispids. The control
// implements IOrbis with ks::Dual<IOrbis>, which finds the table through
// KsDispatchTableOf; link orbis3d_dispatch_core. Every entry calls through
// the interface, so a member answers late-bound exactly as it does
// early-bound. The rows themselves stand in orbis_dispatch_rows.h.
#pragma once

#include "viewer3d/iorbis.h"

namespace ks {
class DispatchTable;
}

const ks::DispatchTable& KsDispatchTableOf(IOrbis*);
