// The length units the component shows the control's lengths in, by the
// code IOrbis::GetUnit answers: millimetres per unit, the localized name's
// text number, the English name of the "Units" setting and the scale
// command that selects the unit. The factors are the 3D control's own
// (viewer3d/src/control/orbis_length_units.h), so a length reads here as
// the control shows it: the micron is 0.001 mm, the mile 1,609,344 mm.
//
//   double mm = 0;  orbis->SceneGetXSectionLength(&mm);
//   const double shown = mm / ksviewer::GetUnitFactor(code);
//   WCHAR name[16];
//   ksviewer::GetUnitName(code, name, 15);     // cut to 15 characters, terminated
#pragma once

#include "platform/base/types.h"

namespace ksviewer {

struct LengthUnit {
  unsigned code;
  double factor;            // millimetres per unit
  UINT nameText;            // the localized name in the language module
  const WCHAR* registryName;
  int scaleCommand;
};

// The ten units in the order of their scale commands (5001 + index).
extern const LengthUnit kLengthUnits[10];

// The unit of a code; millimetres for a code that names none (5 to 9,
// above 14).
const LengthUnit& UnitOf(unsigned code);
double GetUnitFactor(unsigned code);
// The unit's localized name from a language module, at most `length`
// characters of it, always terminated: `buffer` holds length + 1
// characters. Without `module`, the component's loaded one.
void GetUnitName(unsigned code, WCHAR* buffer, int length, HMODULE module = nullptr);

}  // namespace ksviewer
