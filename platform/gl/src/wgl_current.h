// Switching the calling thread's current rendering context, shared by the
// wgl calls and the device-context calls that must let go of a context
// before its target disappears. Call with the layer lock held.
#pragma once

#include "platform/gl/src/layer_state.h"

namespace ks::gl {

// Hands the drawing of the current pair to its bitmap (if it is one) and
// leaves nothing current on this thread.
void MakeNothingCurrent(LayerState& state);

}  // namespace ks::gl
