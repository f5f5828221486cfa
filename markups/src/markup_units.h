// The length units of the markups: code, factor (the unit's size in model
// units, millimetres), the suffix written after values, the menu name and
// the names the XML reader accepts.
#pragma once

#include <optional>

#include "platform/base/wstr.h"

namespace ombra {

struct MarkupUnit {
  int code;
  double factor;
  const char16_t* suffix;   // " mm"
  const char16_t* menuName; // "Millimeters"
  const char16_t* xmlShort; // "mm"
  const char16_t* xmlLong;  // "millimeters"
  int menuCommand;          // 601..610
};

// The table, in code order.
const MarkupUnit* MarkupUnitsBegin();
const MarkupUnit* MarkupUnitsEnd();
const MarkupUnit* UnitByCode(int code);
// Exact comparison; null for a factor not in the table.
const MarkupUnit* UnitByFactor(double factor);
const MarkupUnit* UnitByMenuCommand(int command);
// A UNITS/UNIT value: the names accepted in XML, and the suffixes this
// module writes (with or without their blank).
const MarkupUnit* UnitByXmlName(ks::wstring_view name);
// The suffix for a factor: the unit's, or " ??" outside the table.
const char16_t* UnitSuffix(double factor);

}  // namespace ombra
