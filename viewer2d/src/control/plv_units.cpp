// The unit and paper tables.
#include "viewer2d/src/control/plv_units.h"

#include <array>

namespace plover {

namespace {

constexpr std::array<PlvUnit, 10> kPlvUnits{{
    {0, 0.001, u"Micron", u"\u00b5"},
    {1, 1.0, u"Millimeters", u"mm"},
    {2, 10.0, u"Centimeters", u"cm"},
    {3, 1000.0, u"Meters", u"m"},
    {4, 1000000.0, u"Kilometers", u"km"},
    {10, 0.0000254, u"Microinches", u"\u00b5-in"},
    {11, 0.0254, u"Mils", u"mils"},
    {12, 25.4, u"Inches", u"in"},
    {13, 304.8, u"Feet", u"ft"},
    {14, 1609000.0, u"Miles", u"miles"},  // the suite's mile, not 1 609 344
}};

// The order the abbreviation lookup compares factors in.
constexpr std::array<LONG, 10> kPlvAbbreviationOrder{1, 12, 0, 2, 3, 4, 10, 11, 13, 14};

constexpr size_t kPlvMaxUnitName = 255;

char16_t PlvFold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

struct PlvPaperRow {
  const char16_t* name;
  float width, height;
  bool inches;
};

constexpr PlvPaperRow kPlvPapers[] = {
    {u"LETTER", 215.9f, 279.4f, true},    {u"LEGAL", 215.9f, 355.6f, true},
    {u"LEDGER", 431.8f, 279.4f, true},    {u"STATEMENT", 139.7f, 215.9f, true},
    {u"4A0", 1682, 2378, false},          {u"2A0", 1189, 1682, false},
    {u"A0", 841, 1189, false},            {u"A1", 594, 841, false},
    {u"A2", 420, 594, false},             {u"A3", 297, 420, false},
    {u"A4", 210, 297, false},             {u"A5", 148, 210, false},
    {u"A6", 105, 148, false},             {u"A7", 74, 105, false},
    {u"A8", 52, 74, false},               {u"A9", 37, 52, false},
    {u"A10", 26, 37, false},              {u"B0", 1000, 1414, false},
    {u"B1", 707, 1000, false},            {u"B2", 500, 707, false},
    {u"B3", 353, 500, false},             {u"B4", 250, 353, false},
    {u"B5", 176, 250, false},             {u"B6", 125, 176, false},
    {u"B7", 88, 125, false},              {u"B8", 62, 88, false},
    {u"B9", 44, 62, false},               {u"B10", 31, 44, false},
    {u"C0", 917, 1297, false},            {u"C1", 648, 917, false},
    {u"C2", 458, 648, false},             {u"C3", 324, 458, false},
    {u"C4", 229, 324, false},             {u"C5", 162, 229, false},
    {u"C6", 114, 162, false},             {u"C7", 81, 114, false},
    {u"C8", 57, 81, false},               {u"C9", 40, 57, false},
    {u"C10", 28, 40, false},              {u"DSHEET", 558.8f, 863.6f, true},
    {u"ESHEET", 863.6f, 1117.6f, true},   {u"QUATRO", 215, 275, false},
};

}  // namespace

bool SameTextIgnoringCase(wstring_view a, wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (PlvFold(a[i]) != PlvFold(b[i])) return false;
  return true;
}

const PlvUnit* UnitOfCode(LONG code) {
  for (const PlvUnit& u : kPlvUnits)
    if (u.code == code) return &u;
  return nullptr;
}

const PlvUnit* UnitOfFactor(double factor) {
  for (const PlvUnit& u : kPlvUnits)
    if (u.factor == factor) return &u;
  return nullptr;
}

LONG UnitCodeOfFactor(double factor) {
  const PlvUnit* u = UnitOfFactor(factor);
  return u ? u->code : 1;
}

const char16_t* UnitNameOfFactor(double factor) {
  const PlvUnit* u = UnitOfFactor(factor);
  return u ? u->name : u"Millimeters";
}

bool UnitFactorOfName(wstring_view name, double* factor) {
  name = name.substr(0, kPlvMaxUnitName);
  struct Rule {
    const char16_t* text;
    bool exactCase;
    LONG code;
  };
  static constexpr Rule kRules[] = {
      {u"Kilometers", false, 4}, {u"Meters", false, 3},  {u"Centimeters", false, 2}, {u"Millimiters", false, 1},
      {u"Millimeters", true, 1}, {u"Microns", false, 0}, {u"Miles", false, 14},      {u"Feet", false, 13},
      {u"Inches", false, 12},    {u"Mils", false, 11},   {u"Microinches", false, 10},
  };
  for (const Rule& r : kRules) {
    const bool match = r.exactCase ? name == wstring_view(r.text) : SameTextIgnoringCase(name, r.text);
    if (match) {
      *factor = UnitOfCode(r.code)->factor;
      return true;
    }
  }
  *factor = 1.0;
  return false;
}

bool PageUnitFactorOfOption(wstring_view name, double* factor) {
  if (SameTextIgnoringCase(name, u"Millimiters") || SameTextIgnoringCase(name, u"Millimeters") ||
      SameTextIgnoringCase(name, u"mm")) {
    *factor = 1.0;
    return true;
  }
  if (SameTextIgnoringCase(name, u"Centimeters") || SameTextIgnoringCase(name, u"cm")) {
    *factor = 10.0;
    return true;
  }
  if (name == u"Inches") {
    *factor = 25.4;
    return true;
  }
  *factor = 1.0;
  return false;
}

const char16_t* UnitAbbreviation(double factor) {
  for (LONG code : kPlvAbbreviationOrder) {
    const PlvUnit* u = UnitOfCode(code);
    if (u->factor == factor) return u->abbreviation;
  }
  return nullptr;
}

bool PaperOfName(wstring_view name, PlvPaper* paper) {
  for (const PlvPaperRow& row : kPlvPapers) {
    if (SameTextIgnoringCase(name, row.name)) {
      *paper = {row.width, row.height, row.inches ? 25.4 : 1.0};
      return true;
    }
  }
  *paper = {kPlvPapers[0].width, kPlvPapers[0].height, 25.4};
  return false;
}

}  // namespace plover
