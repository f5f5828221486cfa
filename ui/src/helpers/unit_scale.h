// GetUnitScale: the size in millimetres of one unit of the 3D control's
// length unit codes (IOrbis::GetUnit), so that the library's dialogs show
// and take lengths in the model's unit: 0 micron, 1 millimetre, 2
// centimetre, 3 metre, 4 kilometre, 10 microinch, 11 mil, 12 inch, 13 foot,
// 14 mile; any other code 1.
//
// The factors are the 3D control's own: a micron is 0.001 mm and a mile
// 1,609,344 mm, so that a length keeps its value between the dialogs and
// the viewer.
#pragma once

namespace ksui {

double GetUnitScale(unsigned long code);

}  // namespace ksui
