// The length units the 3D control shows lengths in. A unit is held as one
// number, the size of one display unit in millimetres (the GL objects'
// unit scale); its id and name are worked out from that factor each time.
//
//   double factor = 0;
//   orbis3d::UnitFactorOfId(12, &factor);           // 25.4, inches
//   orbis3d::UnitIdOfFactor(25.4) == 12;
//   orbis3d::UnitFactorOfName(u"MILES") == 1609344.0;
//
// The micron is 0.001 mm and the mile 1,609,344 mm, as the markup graph's
// own table has them. Factors compare in single precision, the precision
// the GL unit scale keeps.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

// False (and `factor` untouched) for an id that names no unit (5 to 9, ...).
bool UnitFactorOfId(long id, double* factor);
// The id of the unit whose factor equals `factor`; 1 (millimetres) for none.
long UnitIdOfFactor(double factor);
// "Micron", "Millimeters", ... "Miles"; "Millimeters" for no unit.
const char16_t* UnitNameOfFactor(double factor);
// The factor a name chooses ("Kilometers" ... "Micro-Inches", case ignored
// except for "Millimeters"); millimetres for any other or an empty name.
double UnitFactorOfName(ks::wstring_view name);
// The table's exact factor for a factor held in single precision; the
// factor itself when no unit has it.
double ExactUnitFactor(double factor);

}  // namespace orbis3d
