#include "utility/vel_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {
constexpr size_t kMaxValueText = kVelDoublesRoom - 1;
}

size_t VelFormatFixed8(double value, char* out) {
  std::string_view special;
  if (std::isnan(value)) special = std::signbit(value) ? "-nan" : "nan";
  else if (std::isinf(value)) special = value < 0 ? "-inf" : "inf";
  if (!special.empty()) {
    std::memcpy(out, special.data(), special.size());
    return special.size();
  }
  const auto result = std::to_chars(out, out + kVelFixed8Room, value, std::chars_format::fixed, 8);
  const size_t size = static_cast<size_t>(result.ptr - out);
  if (size >= 4) return size;
  std::memmove(out + (4 - size), out, size);
  std::memset(out, ' ', 4 - size);
  return 4;
}

ks::wstring VelFormatFixed8(double value) {
  char buffer[kVelFixed8Room];
  return ks::ToUtf16(std::string_view(buffer, VelFormatFixed8(value, buffer)));
}

size_t VelFormatDoubles(std::initializer_list<double> values, char* out) {
  size_t size = 0;
  char one[kVelFixed8Room];
  for (double v : values) {
    if (size >= kMaxValueText) break;
    if (size) out[size++] = ' ';
    const size_t length = std::min(VelFormatFixed8(v, one), kMaxValueText - size);
    std::memcpy(out + size, one, length);
    size += length;
  }
  return size;
}

ks::wstring VelFormatDoubles(std::initializer_list<double> values) {
  char buffer[kVelDoublesRoom];
  return ks::ToUtf16(std::string_view(buffer, VelFormatDoubles(values, buffer)));
}

ks::wstring VelFormatInt(long long value) { return ks::ToUtf16(std::to_string(value)); }
