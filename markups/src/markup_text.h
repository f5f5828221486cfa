// Text helpers of the markups: numbers in the C locale whatever the
// process's locale, and the comparisons the element reader needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/wstr.h"

namespace ombra {

// "%.<decimals>f" (the "%4.Nf" forms never need the width).
ks::wstring FormatFixed(double value, int decimals);
// "%<width>.<decimals>f": padded on the left with blanks to width; a value
// that rounds to zero has no minus sign.
ks::wstring FormatFixedWidth(double value, int decimals, int width);
// "[x,y,z]", each "%4.<decimals>f" as FormatFixedWidth writes it.
ks::wstring FormatBracketTriple(double x, double y, double z, int decimals);
// "%4.8f %4.8f %4.8f".
ks::wstring FormatTriple(double a, double b, double c);
// The same texts in UTF-8, for the element writer.
std::string FormatFixedUtf8(double value, int decimals);
std::string FormatTripleUtf8(double a, double b, double c);
// Leading numbers of text separated by blanks, as sscanf "%lf %lf ..." reads them.
std::vector<double> ReadNumbers(ks::wstring_view text, size_t count);
// The leading integer, as "%d" reads it.
std::optional<int> ReadInt(ks::wstring_view text);
bool EqualsNoCase(ks::wstring_view a, ks::wstring_view b);
// "True", "true" or "TRUE".
bool IsTrueText(ks::wstring_view text);
// "false", "False", "FALSE" (and "NO" when withNo).
bool IsFalseText(ks::wstring_view text, bool withNo);
ks::wstring Limit(ks::wstring_view text, size_t length);

}  // namespace ombra
