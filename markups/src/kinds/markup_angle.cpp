/*
 * Formats angles given in radians in one of four units, maps unit codes to texts and back, and
 * samples arcs into vertices. The functions keep no state; the unit code ties them together, as it
 * indexes the text table and selects the format.
 */
#include "markups/src/kinds/markup_angle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "markups/src/markup_text.h"

namespace ombra {
namespace {
// The position is the unit code, so the order must agree with the cases in AngleValueText.
constexpr const char16_t* kAngleUnitTexts[] = {u"Degree", u"Radians", u"Grads", u"DegreeMinSec"};
}  // namespace

const char16_t* AngleUnitText(int unit) { return unit >= 0 && unit <= 3 ? kAngleUnitTexts[unit] : kAngleUnitTexts[0]; }

std::optional<int> AngleUnitFromText(ks::wstring_view text, bool ignoreCase) {
  for (int unit = 0; unit <= 3; ++unit)
    if (ignoreCase ? EqualsNoCase(text, kAngleUnitTexts[unit]) : text == kAngleUnitTexts[unit]) return unit;
  return std::nullopt;
}

double ClampedAcos(double dot) { return std::acos(std::clamp(dot, -1.0, 1.0)); }

std::optional<ks::wstring> AngleValueText(double theta, int unit, int decimals, bool showUnit, bool radiansAlways) {
  const int d = std::clamp(decimals, 0, 6);
  ks::wstring text = u"ß=";
  switch (unit) {
    case 0:
      text += FormatFixedWidth(theta * kRadToDeg, d, 4);
      if (showUnit) text += u"°";
      return text;
    case 1:
      text += FormatFixedWidth(theta, d, 4);
      if (showUnit || radiansAlways) text += u" rad";
      return text;
    case 2:
      text += FormatFixedWidth(theta * kRadToGrad, d, 4);
      if (showUnit) text += u" grads";
      return text;
    case 3: {
      // Each part is cut off, not rounded, so 29.9999999 degrees gives 29, 59 and 59. The decimals
      // and showUnit have no effect here.
      const double degrees = theta * kRadToDeg;
      const int deg = static_cast<int>(degrees);
      const double minutes = (degrees - deg) * 60;
      const int min = static_cast<int>(minutes);
      const int sec = static_cast<int>((minutes - min) * 60);
      text += ks::ToUtf16(std::to_string(deg)) + u"°" + ks::ToUtf16(std::to_string(min)) + u"'" +
              ks::ToUtf16(std::to_string(sec)) + u"\"";
      return text;
    }
    default:
      return std::nullopt;
  }
}

void AppendArcPiece(std::vector<GP_Point<double>>& out, const GP_Point<double>& centre, double r,
                    const GP_Vector<double>& a, const GP_Vector<double>& b, double minAngle) {
  const double beta = ClampedAcos(a.Dot(b));
  // A zero angle is kept out, as the step divides by beta.
  if (beta > 0 && beta >= minAngle) {
    const double step = kArcStep / beta;
    // For beta 0.4 the step is about 0.393, so t takes 0, 0.393 and 0.785 before the end vertex.
    // Normalizing the blend puts each vertex back at radius r; a and b must not be opposite, or
    // the blend has no direction midway.
    for (double t = 0; t < 1; t += step)
      out.push_back(centre + GP_Vector<double>(GP_UnitVector<double>(a * (1 - t) + b * t)) * r);
  }
  out.push_back(centre + b * r);
}

}  // namespace ombra
