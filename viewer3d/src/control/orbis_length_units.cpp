/*
 * Translates between a length unit's id, name and millimetre factor by scanning two constant
 * tables. Ids and factors are looked up in kUnits, names given by a caller in kNames. No state is
 * kept, so the functions can be called in any order. A failed lookup means millimetres, except
 * that an unknown id returns false and ExactUnitFactor hands back its input.
 */
#include "viewer3d/src/control/orbis_length_units.h"

namespace orbis3d {
namespace {

struct Unit {
  long id;
  const char16_t* name;
  double factor;
};

// In the order ids are compared.
constexpr Unit kUnits[] = {
    {0, u"Micron", 0.001},         {1, u"Millimeters", 1.0},  {2, u"Centimeters", 10.0},
    {3, u"Meters", 1000.0},        {4, u"Kilometers", 1e6},   {10, u"Microinches", 0.0000254},
    {11, u"Mils", 0.0254},         {12, u"Inches", 25.4},     {13, u"Feet", 304.8},
    {14, u"Miles", 1609344.0},
};

struct NamedFactor {
  const char16_t* name;
  double factor;
};

// Tested in this order, case ignored.
constexpr NamedFactor kNames[] = {
    {u"Kilometers", 1e6}, {u"Meters", 1000.0},  {u"Centimeters", 10.0},     {u"Millimiters", 1.0},
    {u"Microns", 0.001},  {u"Miles", 1609344.0}, {u"Feet", 304.8},           {u"Inches", 25.4},
    {u"Mils", 0.0254},    {u"Microinches", 0.0000254}, {u"Micro-Inches", 0.0000254},
};

// A factor of 25.4 that has been held as a float comes back as about 25.3999996, which differs
// from the table's double; narrowing both sides makes them equal.
bool SameFactor(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

bool EqualIgnoringCase(ks::wstring_view a, ks::wstring_view b) {
  if (a.size() != b.size()) return false;
  // Folds ASCII letters only, which is enough for the names in the table.
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

const Unit* UnitOfFactor(double factor) {
  for (const Unit& unit : kUnits)
    if (SameFactor(unit.factor, factor)) return &unit;
  return nullptr;
}

}  // namespace

// Ids have gaps and are not table positions: id 12 sits at index 7, hence the search.
bool UnitFactorOfId(long id, double* factor) {
  for (const Unit& unit : kUnits)
    if (unit.id == id) {
      *factor = unit.factor;
      return true;
    }
  return false;
}

long UnitIdOfFactor(double factor) {
  const Unit* unit = UnitOfFactor(factor);
  return unit ? unit->id : 1;
}

const char16_t* UnitNameOfFactor(double factor) {
  const Unit* unit = UnitOfFactor(factor);
  return unit ? unit->name : u"Millimeters";
}

double UnitFactorOfName(ks::wstring_view name) {
  if (name == u"Millimeters") return 1.0;
  for (const NamedFactor& entry : kNames)
    if (EqualIgnoringCase(name, entry.name)) return entry.factor;
  return 1.0;
}

// Gives 25.4 for 25.3999996, while 7.0, which no unit has, comes back as 7.0.
double ExactUnitFactor(double factor) {
  const Unit* unit = UnitOfFactor(factor);
  return unit ? unit->factor : factor;
}

}  // namespace orbis3d
