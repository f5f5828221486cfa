/*
 * Converts between 64-bit integers or averages and their XML text without using the locale.
 * Reading stops at the first character that is not a digit, and saturation is tested before each
 * step so that the arithmetic cannot overflow.
 */
#include "results/src/xml_number.h"

#include <charconv>
#include <limits>

namespace kserr {

int64_t ReadXmlInteger(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Accumulate toward the sign so that INT64_MIN itself is representable.
  int64_t value = 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    const int digit = text[pos] - '0';
    if (!negative) {
      // At 922337203685477580 a next digit 7 still fits and gives exactly kMax; with 8 the limit
      // drops to 922337203685477579 and kMax is returned.
      if (value > (kMax - digit) / 10) return kMax;
      value = value * 10 + digit;
    } else {
      // The negative side reaches one further: after the same digits an 8 gives exactly kMin, and
      // a 9 saturates.
      if (value < (kMin + digit) / 10) return kMin;
      value = value * 10 - digit;
    }
  }
  return value;
}

int32_t SaturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t ReadXmlInt32(std::string_view text) { return SaturateToInt32(ReadXmlInteger(text)); }

std::string FormatInteger(int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string FormatAverage(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

}  // namespace kserr
