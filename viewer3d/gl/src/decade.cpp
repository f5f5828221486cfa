/*
 * Reduces lengths and line densities to plain numbers through pure functions that keep no state.
 */
#include "viewer3d/gl/src/decade.h"

#include <cmath>

namespace gl_detail {

double DecadeExponent(double length, double unitScale) {
  const double ratio = length / unitScale;
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return 0.0;
  // Rounds up, so ratios of 25 and 100 both give 2.
  return std::ceil(std::log10(ratio));
}

double LevelStrength(double density, int minimumDensity, int maximumDensity) {
  if (density < minimumDensity) return 1.0;
  if (density >= maximumDensity) return 0.0;
  return 0.9 - (density - minimumDensity) / (maximumDensity - minimumDensity);
}

}  // namespace gl_detail
