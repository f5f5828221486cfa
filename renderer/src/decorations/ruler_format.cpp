/*
 * Chooses tick spacings from the decade layout, then picks each label's printf format by the label
 * step, not the value, so all labels of one ruler share their precision.
 */
#include "renderer/src/decorations/ruler_format.h"

#include <cstdio>

namespace ksg {
namespace {

// Formats into a buffer of 255 characters at most.
ks::wstring Format(const char* format, double value) {
  char text[256];
  std::snprintf(text, sizeof text, format, value);
  return ks::ToUtf16(text);
}

}  // namespace

RulerSteps RulerStepsOf(double s0, double s1, double r1) {
  // With spacings 1 and 10, a density of 3 gives ticks every 1 and labels every 5; a density of 4
  // gives 5 and 10.
  return r1 < 4 ? RulerSteps{s0, s1 / 2} : RulerSteps{5 * s0, s1};
}

ks::wstring RulerLabel(double value, double labelStep, bool vertical) {
  const double v = static_cast<float>(value);
  if (labelStep >= 1000) return Format("%4.0fk", v / 1000);
  if (labelStep <= 0.0001) return Format(vertical ? "%0.6f" : "%0.5f", v);
  if (labelStep <= 0.001) return Format("%0.4f", v);
  if (labelStep <= 0.01) return Format("%0.3f", v);
  if (labelStep < 1) return Format("%3.2f", v);
  return Format("%2.0f", v);
}

ks::wstring RulerTrackingLabel(double value, double labelStep) {
  return labelStep >= 1000 ? Format("%-5.3fk", value / 1000) : Format("%-5.3f", value);
}

}  // namespace ksg
