// What the two angle kinds share: the angle units (Ombra_AngleUnit codes,
// their texts and factors), the label's value part, and the arc sampling
// of their drawing and printing.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/wstr.h"
#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"

namespace ombra {

inline constexpr double kRadToDeg = 57.29577951308232;
inline constexpr double kRadToGrad = 63.66197723675814;
inline constexpr double kArcStep = 0.15707963267948966;  // pi / 20

// "Degree", "Radians", "Grads", "DegreeMinSec"; "Degree" for another code.
const char16_t* AngleUnitText(int unit);
// The code of a unit text (exact, or without regard to case); none when it
// matches no unit.
std::optional<int> AngleUnitFromText(ks::wstring_view text, bool ignoreCase);
// arccos of a dot product clamped to [-1, 1] (never NaN for unit vectors
// that are a rounding off).
double ClampedAcos(double dot);
// The angle's part of a label: "ß=45.00°", "ß=0.79 rad", "ß=50.00 grads",
// "ß=29°59'59\"" (the unit word only when shown; radiansAlways shows " rad"
// whatever the flag). None for an unknown unit code.
std::optional<ks::wstring> AngleValueText(double theta, int unit, int decimals, bool showUnit, bool radiansAlways);
// Appends the arc piece around centre with radius r from unit a to unit b:
// a vertex every pi/20 of the piece's angle, then the end vertex. A piece
// below minAngle gets only its end vertex.
void AppendArcPiece(std::vector<GP_Point<double>>& out, const GP_Point<double>& centre, double r,
                    const GP_Vector<double>& a, const GP_Vector<double>& b, double minAngle);

}  // namespace ombra
