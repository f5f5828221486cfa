#include "utility/vel_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kMaxValueText = kVelDoublesRoom - 1;
constexpr uint64_t kScale = 100000000;  // 10^8: eight decimals

// A finite value's "%.8f" text at `out` by integer arithmetic, exact as
// printf's: the value is m * 2^e, so value * 10^8 = m * 10^8 / 2^-e, which
// 128 bits hold, rounded half to even as printf rounds. False (nothing
// written) for values of 2^63 and more, left to the library.
bool AppendFixed8Exact(double value, char*& out) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;  // subnormal
  if (biased) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (exponent > 10) return false;
  unsigned __int128 scaled = 0;  // round(|value| * 10^8)
  if (exponent >= 0) {
    scaled = static_cast<unsigned __int128>(mantissa << exponent) * kScale;
  } else if (const int shift = -exponent; shift < 120) {
    const unsigned __int128 exact = static_cast<unsigned __int128>(mantissa) * kScale;
    scaled = exact >> shift;
    const unsigned __int128 rest = exact - (scaled << shift), half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (scaled & 1))) ++scaled;
  }  // else below 2^-67: rounds to zero
  if (bits >> 63) *out++ = '-';
  out = std::to_chars(out, out + 24, static_cast<uint64_t>(scaled / kScale)).ptr;
  *out++ = '.';
  uint64_t decimals = static_cast<uint64_t>(scaled % kScale);
  for (int i = 7; i >= 0; --i, decimals /= 10) out[i] = static_cast<char>('0' + decimals % 10);
  out += 8;
  return true;
}

ks::wstring Widened(const char* begin, size_t size) { return ks::wstring(begin, begin + size); }

}  // namespace

// Every finite value comes out as at least "0.00000000", wider than the
// four characters "%4.8f" asks for, so no padding is needed.
size_t VelFormatFixed8(double value, char* out) {
  std::string_view special;
  if (std::isnan(value)) special = std::signbit(value) ? "-nan" : "nan";
  else if (std::isinf(value)) special = value < 0 ? "-inf" : "inf";
  if (!special.empty()) {
    std::memcpy(out, special.data(), special.size());
    return special.size();
  }
  char* end = out;
  if (!AppendFixed8Exact(value, end))
    end = std::to_chars(out, out + kVelFixed8Room, value, std::chars_format::fixed, 8).ptr;
  return static_cast<size_t>(end - out);
}

ks::wstring VelFormatFixed8(double value) {
  char buffer[kVelFixed8Room];
  return Widened(buffer, VelFormatFixed8(value, buffer));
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
  return Widened(buffer, VelFormatDoubles(values, buffer));
}

ks::wstring VelFormatInt(long long value) {
  char buffer[24];
  return Widened(buffer, static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
}
