#include "renderer/src/frames/clip_range.h"

#include <algorithm>
#include <cmath>

namespace ksg {
namespace {

double Distance(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Large values go down to a multiple of `step`.
double RoundDown(double value, double step) { return std::floor(value / step) * step; }

double RoundFar(double far) {
  const double magnitude = std::fabs(far);
  if (magnitude > 100000) return RoundDown(far, 1000);
  if (magnitude > 10000) return RoundDown(far, 100);
  if (magnitude > 1000) return RoundDown(far, 10);
  return std::trunc(far * 1000 + 1) / 1000;
}

double RoundNear(double near) {
  if (std::fabs(near) > 100000) return RoundDown(near, 1000);
  return std::trunc(near * 1000) / 1000;
}

// The length the floor, the rounding steps and the least range are counted
// in: 1 for scenes of a unit or more across, else the power of ten at or
// above the scene's diagonal, so a scene a ten-thousandth across keeps its
// near plane in front of it instead of behind a floor of 0.001.
double LengthUnit(double diagonal) {
  if (!(diagonal > 0.0) || diagonal >= 1.0) return 1.0;
  return std::pow(10.0, std::ceil(std::log10(diagonal)));
}

}  // namespace

ClipRange ComputeClipRange(const ClipInput& in) {
  const double centre[3] = {(in.sceneMin[0] + in.sceneMax[0]) / 2, (in.sceneMin[1] + in.sceneMax[1]) / 2,
                            (in.sceneMin[2] + in.sceneMax[2]) / 2};
  const double u = LengthUnit(in.sceneDiagonal);
  const double a = Distance(in.eye, centre) / u;
  const double b = Distance(in.eye, in.target) / u;
  const double d = in.sceneDiagonal / u;
  double far = std::min(1000 * b, a + 1.5 * d);
  double near = std::min(b / 100, a - d);
  const double minimumNear = static_cast<double>(0.001f);
  if (!(near > minimumNear)) near = minimumNear;
  const double ratio = in.depthBits >= 24 ? 1000 : 500;
  if (near * ratio < far) near = far / ratio;
  far = RoundFar(far);
  near = RoundNear(near);
  if (static_cast<float>(far) - static_cast<float>(near) < 1.0f) far = near + 1;
  return {near * u, far * u};
}

}  // namespace ksg
