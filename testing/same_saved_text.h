// Whether two saved texts say the same: equal character for character,
// except that numbers may differ in their last decimals. A value the
// reader normalises (a unit vector written to eight decimals and made unit
// length again) comes back a digit apart; any other change is a change.
//
//   if (!ks::testing::SameSavedText(written, writtenAgain)) ...   // 1e-7 relative
//
// A number is a run of digits with an optional sign, point and exponent;
// both texts must have one at the same place for it to compare as a number.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ks::testing {

inline bool StartsNumber(const std::string& text, size_t at) {
  auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  if (digit(at)) return true;
  if (at < text.size() && (text[at] == '-' || text[at] == '+' || text[at] == '.'))
    return digit(at + 1) || (text[at] != '.' && at + 1 < text.size() && text[at + 1] == '.' && digit(at + 2));
  return false;
}

inline bool SameSavedText(const std::string& a, const std::string& b, double relative = 1e-7) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (StartsNumber(a, i) && StartsNumber(b, j)) {
      char* endA = nullptr;
      char* endB = nullptr;
      const double x = std::strtod(a.c_str() + i, &endA), y = std::strtod(b.c_str() + j, &endB);
      const size_t nextI = size_t(endA - a.c_str()), nextJ = size_t(endB - b.c_str());
      if (nextI > i && nextJ > j) {
        if (std::abs(x - y) > relative * std::max({1.0, std::abs(x), std::abs(y)})) return false;
        i = nextI, j = nextJ;
        continue;
      }
    }
    if (a[i++] != b[j++]) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace ks::testing
