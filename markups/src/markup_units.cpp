/*
 * Holds the table of length units and looks entries up by code, factor, menu command or XML name.
 * Factors are millimetres per unit, so 25.4 is an inch. Lookups return pointers into the static
 * table, or null when nothing matches.
 */
#include "markups/src/markup_units.h"

#include <iterator>

namespace ombra {
namespace {

// A mile is 1,609,344 mm exactly, as the control counts it.
constexpr MarkupUnit kMarkupUnits[] = {
    {0, 0.001, u" \u00b5", u"Microns", u"\u00b5", u"micron", 603},
    {1, 1.0, u" mm", u"Millimeters", u"mm", u"millimeters", 601},
    {2, 10.0, u" cm", u"Centimeters", u"cm", u"centimeters", 604},
    {3, 1000.0, u" m", u"Meters", u"m", u"meters", 605},
    {4, 1000000.0, u" km", u"Kilometers", u"km", u"kilometers", 606},
    {10, 0.0000254, u" \u00b5-in", u"Microinches", u"mi", u"microinches", 607},
    {11, 0.0254, u" mils", u"Mils", u"ms", u"mils", 608},
    {12, 25.4, u" in", u"Inches", u"in", u"inches", 602},
    {13, 304.8, u" ft", u"Feet", u"ft", u"feet", 609},
    {14, 1609344.0, u" miles", u"Miles", u"ml", u"miles", 610},
};

}  // namespace

const MarkupUnit* MarkupUnitsBegin() { return std::begin(kMarkupUnits); }
const MarkupUnit* MarkupUnitsEnd() { return std::end(kMarkupUnits); }

const MarkupUnit* UnitByCode(int code) {
  for (const MarkupUnit& u : kMarkupUnits)
    if (u.code == code) return &u;
  return nullptr;
}

// Compares doubles exactly, so the factor must be the table's own value; one that carries rounding
// error finds nothing.
const MarkupUnit* UnitByFactor(double factor) {
  for (const MarkupUnit& u : kMarkupUnits)
    if (u.factor == factor) return &u;
  return nullptr;
}

const MarkupUnit* UnitByMenuCommand(int command) {
  for (const MarkupUnit& u : kMarkupUnits)
    if (u.menuCommand == command) return &u;
  return nullptr;
}

const MarkupUnit* UnitByXmlName(ks::wstring_view name) {
  for (const MarkupUnit& u : kMarkupUnits) {
    const ks::wstring_view suffix(u.suffix);
    // substr(1) drops the suffix's leading blank, so " ft" and "ft" both match. Case counts, and
    // "mi" means microinches here, while miles are "ml" or "miles".
    if (name == u.xmlShort || name == u.xmlLong || name == suffix || name == suffix.substr(1)) return &u;
  }
  return nullptr;
}

const char16_t* UnitSuffix(double factor) {
  const MarkupUnit* u = UnitByFactor(factor);
  // An unknown factor still gives a printable suffix, so callers need no null check.
  return u ? u->suffix : u" ??";
}

}  // namespace ombra
