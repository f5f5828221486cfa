// The kernel's members use the COM layer's guard and BSTR copy under their
// helper namespace.
#pragma once

#include "platform/com/com_guard.h"

namespace vantre {

using ks::Guarded;
using ks::NewBstr;

}  // namespace vantre
