// The suite's number texts in XML and logs, independent of the user's
// locale: a point as decimal separator, no digit grouping.
//
//   VelFormatFixed8(1.5)    -> u"1.50000000"   (the "%4.8f" form)
//   VelFormatInt(-3)        -> u"-3"           ("%d")
//   VelFormatDoubles({0, 1, -2}) -> u"0.00000000 1.00000000 -2.00000000"
#pragma once

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// "%4.8f": eight decimals, at least four characters.
ks::wstring VelFormatFixed8(double value);
// Values in the "%4.8f" form separated by single blanks, at most 255
// characters.
ks::wstring VelFormatDoubles(std::initializer_list<double> values);
ks::wstring VelFormatInt(long long value);
