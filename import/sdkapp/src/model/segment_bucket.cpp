#include "import/sdkapp/src/model/segment_bucket.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdkapp {

namespace {

// 10^n by repeated squaring in extended precision; the reciprocal for n < 0.
long double PowerOfTen(int n) {
  const bool negative = n < 0;
  unsigned e = static_cast<unsigned>(negative ? -n : n);
  long double result = 1.0L, base = 10.0L;
  while (e) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1u;
  }
  return negative ? 1.0L / result : result;
}

// PowerOfTen over the exponents a float's buckets need (a float lies within
// 1e-46 to 1e39, so the exponents used stay within -40 to 50), made once.
constexpr int kLowPower = -64, kHighPower = 64;
struct PowerTable {
  long double value[kHighPower - kLowPower + 1];
  PowerTable() {
    for (int n = kLowPower; n <= kHighPower; ++n) value[n - kLowPower] = PowerOfTen(n);
  }
};

long double Power(int n) {
  static const PowerTable table;
  return n >= kLowPower && n <= kHighPower ? table.value[n - kLowPower] : PowerOfTen(n);
}

// The exponent as printf's correctly rounded "%.4e" gives it (the slow,
// exact way, for values at a rounding boundary).
int ExponentByPrinting(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4e", v);
  const char* e = std::strchr(text, 'e');
  return e ? std::atoi(e + 1) + 1 : 0;
}

}  // namespace

int DecimalExponent5(double v) {
  if (v == 0 || !std::isfinite(v)) return 0;
  const double a = std::fabs(v);
  // d0: the exponent before rounding, 10^(d0-1) <= a < 10^d0.
  // An estimate from the binary exponent (a = m 2^e, 0.5 <= m < 1), off by
  // at most one, then settled by the powers themselves.
  int e = 0;
  std::frexp(a, &e);
  int d0 = static_cast<int>(std::floor((e - 1) * 0.30102999566398120)) + 1;
  while (Power(d0 - 1) > a) --d0;
  while (Power(d0) <= a) ++d0;
  // Rounding to 5 digits carries into a new digit when the scaled value
  // reaches 99999.5.
  const long double scaled = static_cast<long double>(a) * Power(5 - d0);
  const long double boundary = 99999.5L;
  if (std::fabs(static_cast<double>(scaled - boundary)) < 1e-6) return ExponentByPrinting(v);
  return scaled >= boundary ? d0 + 1 : d0;
}

int SegmentBucketIndex(float value) {
  const double v = value;
  if (!std::isfinite(v)) return 0;
  const int d = DecimalExponent5(v);
  const long double s = static_cast<long double>(v) * Power(2 - d);
  const long double c = std::ceil(s);
  const long long t = static_cast<long long>(c);
  return static_cast<int>(std::llabs(t) % kSegmentBuckets);
}

}  // namespace sdkapp
