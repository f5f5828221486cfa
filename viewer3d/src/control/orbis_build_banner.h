// The build banner: the 3D control's first information message at each
// start-up, and the overlay text while no other information is kept.
#pragma once

#include "platform/base/types.h"

namespace orbis3d {

inline constexpr WCHAR kOrbisBuildBanner[] = u"Kestrane 3D viewer (Orbis3D 1.0)";

}  // namespace orbis3d
