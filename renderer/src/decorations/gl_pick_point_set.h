// The candidate points of one reference-frame pick: an ordered set of points
// keyed by the sum x + y + z, smallest first. A point whose sum equals one
// already present is not added (the first one wins).
#pragma once

#include <set>

#include "utility/gp_point.h"

struct GL_PickPointOrder {
  bool operator()(const GP_Point<double>& a, const GP_Point<double>& b) const {
    return a.x + a.y + a.z < b.x + b.y + b.z;
  }
};

using GL_PickPointSet = std::set<GP_Point<double>, GL_PickPointOrder>;
