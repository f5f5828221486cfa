// Which part of a reference frame lies under the pointer, in window pixels:
// the origin within 4 pixels on both axes (strictly), else the first axis,
// in the order of the pick point set (smallest x + y of the feet first),
// whose projected segment passes within 4 pixels with the pointer's foot
// on the segment. An axis seen end-on (shorter than 0.00001 pixels) is
// never picked.
#pragma once

#include "renderer/iks_graphics.h"

namespace ksg {

struct WindowPoint {
  double x;
  double y;
};

ReferenceFrame_Picking PickFramePart(WindowPoint pointer, WindowPoint origin, const WindowPoint axisEnds[3]);

}  // namespace ksg
