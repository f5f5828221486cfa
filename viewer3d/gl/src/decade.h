// Decade arithmetic shared by the grid, the grid box and the ruler: the
// exponent of the power of ten that suits a length, and the strength with
// which a spacing level is drawn.
#pragma once

namespace gl_detail {

// ceil(log10(length / unitScale)); 0 for a length or scale that is not a
// positive finite number, so a degenerate window never yields zero or
// infinite steps.
double DecadeExponent(double length, double unitScale);

// 1 below the minimum density, 0 from the maximum on, else
// 0.9 - (density - minimum) / (maximum - minimum).
double LevelStrength(double density, int minimumDensity, int maximumDensity);

}  // namespace gl_detail
