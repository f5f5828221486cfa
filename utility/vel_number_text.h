// The suite's number texts in XML and logs, independent of the user's
// locale: a point as decimal separator, no digit grouping.
//
//   VelFormatFixed8(1.5)    -> u"1.50000000"   (the "%4.8f" form)
//   VelFormatInt(-3)        -> u"-3"           ("%d")
//   VelFormatDoubles({0, 1, -2}) -> u"0.00000000 1.00000000 -2.00000000"
//
// The char forms write the same texts (ASCII) into a buffer of the caller's,
// for writers that build UTF-8 without a string per number.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// Room for one "%4.8f" text (the largest double has 309 digits before the point).
constexpr size_t kVelFixed8Room = 400;
// Room for a VelFormatDoubles text.
constexpr size_t kVelDoublesRoom = 256;

// "%4.8f": eight decimals, at least four characters.
ks::wstring VelFormatFixed8(double value);
// The same into `out` (kVelFixed8Room characters); the length written.
size_t VelFormatFixed8(double value, char* out);
// Values in the "%4.8f" form separated by single blanks, at most 255
// characters.
ks::wstring VelFormatDoubles(std::initializer_list<double> values);
// The same into `out` (kVelDoublesRoom characters); the length written.
size_t VelFormatDoubles(std::initializer_list<double> values, char* out);
ks::wstring VelFormatInt(long long value);
