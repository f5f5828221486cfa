// The steps and label texts of the viewport ruler, from the ruler's decade
// layout: a dense view (density of the middle decade 4 or more) labels
// every power of ten with a minor tick half-way; a sparse one labels every
// half power of ten with five minor ticks to a label.
#pragma once

#include <string>

#include "platform/base/wstr.h"

namespace ksg {

struct RulerSteps {
  double minor;
  double label;
};
// s0, s1: the finest and middle decade spacings; r1: the middle density.
RulerSteps RulerStepsOf(double s0, double s1, double r1);

// The text of a tick value v for label step L (value in single precision):
// thousands with "k" from 1000 on, 2 to 6 decimals for small steps (the
// vertical ruler shows one more below 0.0001).
ks::wstring RulerLabel(double value, double labelStep, bool vertical);
// The text of the tracking marker: "%-5.3f", or thousands with "k".
ks::wstring RulerTrackingLabel(double value, double labelStep);

}  // namespace ksg
