/*
 * Looks a scale up in a fixed table of factors and abbreviations, where the first equal factor
 * wins; OX_AppendUnitName feeds it the current GL unit scale and adds the result to the caller's
 * text.
 */
#include "viewer3d/src/loading/ox_unit_name.h"

#include <utility>

#include "viewer3d/gl/gl_drawable.h"

const char16_t* OX_UnitName(double unitScale) {
  static const std::pair<double, const char16_t*> kUnitNames[] = {
      {1.0, u"mm"},   {25.4, u"in"},      {0.001, u"\u00B5"}, {10.0, u"cm"},  {1000.0, u"m"},
      {1000000.0, u"km"}, {0.0000254, u"\u00B5-in"}, {0.0254, u"mils"}, {304.8, u"ft"}, {1609344.0, u"miles"}};
  // The scale is kept in single precision: compare at that precision.
  const float scale = static_cast<float>(unitScale);
  for (const auto& [factor, name] : kUnitNames)
    if (static_cast<float>(factor) == scale) return name;
  return u"??";
}

void OX_AppendUnitName(ks::wstring& text) { text += OX_UnitName(GL_GetUnitScale()); }
