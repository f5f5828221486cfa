// Reading and writing the numbers of the result XML, independent of the
// user's locale.
//
// Attribute values are read leniently, as the XML may come from outside:
// an optional sign and the leading decimal digits; anything after them is
// ignored, a value without leading digits reads as 0, and a value beyond
// the range saturates instead of wrapping around.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kserr {

int64_t ReadXmlInteger(std::string_view text);

// ReadXmlInteger saturated to the 32-bit range of the interface's fields.
int32_t ReadXmlInt32(std::string_view text);

// Saturates a 64-bit figure to the 32-bit range the interface returns.
int32_t SaturateToInt32(int64_t value);

std::string FormatInteger(int64_t value);
// "%.3f" with a point as decimal separator.
std::string FormatAverage(double value);

}  // namespace kserr
