#include "utility/vel_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kMaxValueText = 255;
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

char* AppendText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "%4.8f" of `value` at `out` (room for 400 characters); the end returned.
char* AppendFixed8(double value, char* out) {
  if (std::isnan(value)) return AppendText(out, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return AppendText(out, value < 0 ? "-inf" : "inf");
  char* end = out;
  if (!AppendFixed8Exact(value, end)) end = std::to_chars(out, out + 400, value, std::chars_format::fixed, 8).ptr;
  return end;  // at least "0.00000000": wider than the four characters asked
}

ks::wstring Widened(const char* begin, const char* end) { return ks::wstring(begin, end); }

}  // namespace

ks::wstring VelFormatFixed8(double value) {
  char buffer[400];
  return Widened(buffer, AppendFixed8(value, buffer));
}

ks::wstring VelFormatDoubles(std::initializer_list<double> values) {
  char buffer[kMaxValueText + 400];
  char* end = buffer;
  for (double v : values) {
    if (static_cast<size_t>(end - buffer) >= kMaxValueText) break;
    if (end != buffer) *end++ = ' ';
    end = AppendFixed8(v, end);
  }
  return Widened(buffer, buffer + std::min(static_cast<size_t>(end - buffer), kMaxValueText));
}

ks::wstring VelFormatInt(long long value) {
  char buffer[24];
  return Widened(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
