// The control's two tables: the units (millimetres per unit, the codes and
// names of IPlover's unit members) and the paper sizes of new pages. Inside
// the control every length is a page millimetre; a unit's factor turns the
// environment or measurement unit into millimetres.
//
//   double mm = 0;
//   plover::UnitFactorOfName(u"inches", &mm);   // 25.4
//   plover::UnitCodeOfFactor(25.4);             // 12, "Inches"
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace plover {

using ks::wstring_view;

struct PlvUnit {
  LONG code;
  double factor;              // millimetres per unit
  const char16_t* name;       // what the name getters return
  const char16_t* abbreviation;
};

// The unit of a code; null for a code the table lacks (5 to 9, 15...).
const PlvUnit* UnitOfCode(LONG code);
// The unit whose factor equals this one exactly, in the table's order; null
// when none does (the getters then report millimetres).
const PlvUnit* UnitOfFactor(double factor);
// The code and name the getters report for a stored factor.
LONG UnitCodeOfFactor(double factor);
const char16_t* UnitNameOfFactor(double factor);

// A unit name as the name setters take it (cut to 255 characters):
// Kilometers, Meters, Centimeters and Millimiters in any case, Millimeters
// in exact case, then Microns, Miles, Feet, Inches, Mils and Microinches in
// any case. False, with *factor 1 (millimetres), for any other text.
bool UnitFactorOfName(wstring_view name, double* factor);
// The environment unit an option names: "Millimiters", "Millimeters", "mm"
// (any case) 1; "Centimeters", "cm" (any case) 10; "Inches" (exact) 25.4;
// false with 1 otherwise.
bool PageUnitFactorOfOption(wstring_view name, double* factor);
// The abbreviation of a factor ("mm", "in"...); null when no unit has it.
const char16_t* UnitAbbreviation(double factor);

struct PlvPaper {
  float width, height;  // millimetres, portrait (LEDGER landscape)
  double unit;          // the environment unit the paper selects
};
// The paper of a name (any case); false, with LETTER, when the table has none.
bool PaperOfName(wstring_view name, PlvPaper* paper);

// ASCII case-insensitive equality, the comparison the option and unit
// names use.
bool SameTextIgnoringCase(wstring_view a, wstring_view b);

}  // namespace plover
