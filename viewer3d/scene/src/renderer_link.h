// The renderer of a 3D control, read late-bound from the control: its
// IOrbis face (as IDispatch) gives the KSGraphics property.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iorbis.h"

namespace orbis3d {

// The dispatch id of IOrbis's KSGraphics property.
inline constexpr DISPID kDispidKSGraphics = 1610744069;

// The renderer object as the property gives it; null without a control,
// without IOrbis or when the property gives no object.
ks::ComPtr<IUnknown> ReadControlRenderer(IUnknown* control);
// The same asked for IKSGraphics.
ks::ComPtr<IKSGraphics> ReadControlGraphics(IUnknown* control);

}  // namespace orbis3d
