/*
 * Looks a unit code up in a fixed ten-row table and answers its factor or localized name. Both
 * getters go through UnitOf, so an unknown code gives millimetres in each of them.
 */
#include "components/viewer3d/src/units/viewer_length_units.h"

#include <algorithm>

#include "components/viewer3d/src/viewer_texts.h"
#include "utility/vel_resource_dll.h"

namespace ksviewer {

const LengthUnit kLengthUnits[10] = {
    {0, 0.001, 74, u"Microns", 5001},          {1, 1.0, 75, u"Millimeters", 5002},
    {2, 10.0, 76, u"Centimeters", 5003},       {3, 1000.0, 77, u"Meters", 5004},
    {4, 1000000.0, 78, u"Kilometers", 5005},   {10, 0.0000254, 79, u"Micro-Inches", 5006},
    {11, 0.0254, 80, u"Mils", 5007},           {12, 25.4, 81, u"Inches", 5008},
    {13, 304.8, 82, u"Feet", 5009},            {14, 1609344.0, 83, u"Miles", 5010},
};

const LengthUnit& UnitOf(unsigned code) {
  for (const LengthUnit& unit : kLengthUnits)
    if (unit.code == code) return unit;
  // Row 1 is the millimetre row: the fallback goes by position, so the table's order matters here
  // too.
  return kLengthUnits[1];
}

double GetUnitFactor(unsigned code) { return UnitOf(code).factor; }

void GetUnitName(unsigned code, WCHAR* buffer, int length, HMODULE module) {
  if (!buffer || length < 0) return;
  ks::wstring name;
  if (module)
    VelLoadStringResource(module, UnitOf(code).nameText, name);
  else
    name = ViewerText(UnitOf(code).nameText);
  // With length 15, a 20-character name keeps 15 characters and the terminator lands in
  // buffer[15].
  const size_t kept = std::min(name.size(), static_cast<size_t>(length));
  std::copy_n(name.data(), kept, buffer);
  buffer[kept] = 0;
}

}  // namespace ksviewer
