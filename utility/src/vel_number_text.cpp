#include "utility/vel_number_text.h"

#include <charconv>
#include <cmath>

namespace {
constexpr size_t kMaxValueText = 255;
}

ks::wstring VelFormatFixed8(double value) {
  if (std::isnan(value)) return std::signbit(value) ? u"-nan" : u"nan";
  if (std::isinf(value)) return value < 0 ? u"-inf" : u"inf";
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
  std::string text(buffer, result.ptr);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return ks::ToUtf16(text);
}

ks::wstring VelFormatDoubles(std::initializer_list<double> values) {
  ks::wstring text;
  for (double v : values) {
    if (!text.empty()) text += u' ';
    text += VelFormatFixed8(v);
  }
  if (text.size() > kMaxValueText) text.resize(kMaxValueText);
  return text;
}

ks::wstring VelFormatInt(long long value) { return ks::ToUtf16(std::to_string(value)); }
