// The bucket of a coordinate in a polyline maker's segment tables: its
// first two significant digits, rounded up, modulo 99 (123.4 -> 13,
// -123.4 -> 12, 0.05678 -> 57, 0 -> 0).
//
// The decimal exponent is the one a 5-significant-digit rounding gives
// (as _ecvt(v, 5) reports it: 99.9996 rounds to 100.00 and gives 3), so
// values just under a power of ten land in the bucket of the power.
#pragma once

#include <cstdint>

namespace sdkapp {

inline constexpr int kSegmentBuckets = 99;

// The decimal exponent d of v rounded to 5 significant digits: the position
// of the decimal point relative to the first digit (123.4 -> 3,
// 0.05678 -> -1). 0 for 0 and for values that are not finite.
int DecimalExponent5(double v);

// 0 to 98.
int SegmentBucketIndex(float v);

}  // namespace sdkapp
