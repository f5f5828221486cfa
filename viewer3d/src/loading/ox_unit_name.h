// The abbreviation of the current length unit (the GL objects' unit scale:
// one display unit in millimetres), which the interactive widgets append to
// the measurements they show.
//
//   ks::wstring label = u"1.000 ";
//   OX_AppendUnitName(label);   // "1.000 in" while the scale is 25.4
#pragma once

#include "platform/base/wstr.h"

// The factors of the control's length units (0.001 for the micron,
// 1609344 for the mile). A scale outside the table gives "??".
const char16_t* OX_UnitName(double unitScale);
void OX_AppendUnitName(ks::wstring& text);
