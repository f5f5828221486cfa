// A point of a drawable's image, in pixels (or page millimetres once placed).
#pragma once

namespace plover {

struct PlvPoint {
  float x, y;
};

}  // namespace plover
