/*
 * Formats and parses numbers with the locale-free charconv functions, and compares and cuts short
 * texts. The UTF-8 formatters do the work, and the UTF-16 ones convert their result. Parsing takes
 * the opposite path, turning the text into UTF-8 before scanning it.
 */
#include "markups/src/markup_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ombra {

std::string FormatFixedUtf8(double value, int decimals) {
  // The largest double has 309 digits before the point, so sign, point and 8 decimals fit (319). A
  // count of decimals that overflows the buffer gives "0".
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, static_cast<size_t>(result.ptr - buffer));
}

std::string FormatTripleUtf8(double a, double b, double c) {
  std::string text = FormatFixedUtf8(a, 8);
  text += ' ';
  text += FormatFixedUtf8(b, 8);
  text += ' ';
  text += FormatFixedUtf8(c, 8);
  return text;
}

ks::wstring FormatFixed(double value, int decimals) { return ks::ToUtf16(FormatFixedUtf8(value, decimals)); }

ks::wstring FormatFixedWidth(double value, int decimals, int width) {
  ks::wstring text = FormatFixed(value, decimals);
  // A value that rounds to zero shows no sign ("-0.00" from a rounding error).
  if (text.size() > 1 && text[0] == u'-' && text.find_first_not_of(u"-0.") == ks::wstring::npos) text.erase(0, 1);
  // Width is a minimum: 1.5 with one decimal and width 4 becomes " 1.5", while longer text is
  // never cut.
  if (text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), u' ');
  return text;
}

// With one decimal, (1, -2.5, 10) gives "[ 1.0,-2.5,10.0]".
ks::wstring FormatBracketTriple(double x, double y, double z, int decimals) {
  ks::wstring text(u"[");
  text += FormatFixedWidth(x, decimals, 4);
  text += u',';
  text += FormatFixedWidth(y, decimals, 4);
  text += u',';
  text += FormatFixedWidth(z, decimals, 4);
  text += u']';
  return text;
}

ks::wstring FormatTriple(double a, double b, double c) { return ks::ToUtf16(FormatTripleUtf8(a, b, c)); }

// Stops at the first thing that is not a number, so the result may be shorter than count: "1 2,5"
// with count 3 gives 1 and 2. Callers must check the size.
std::vector<double> ReadNumbers(ks::wstring_view text, size_t count) {
  const std::string utf8 = ks::ToUtf8(text);
  std::vector<double> numbers;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (numbers.size() < count) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (p < end && *p == '+') ++p;
    double value = 0;
    const auto result = std::from_chars(p, end, value);
    // from_chars also parses "inf" and "nan"; the finite test ends the reading there.
    if (result.ec != std::errc() || !std::isfinite(value)) break;
    numbers.push_back(value);
    p = result.ptr;
  }
  return numbers;
}

std::optional<int> ReadInt(ks::wstring_view text) {
  const std::string utf8 = ks::ToUtf8(text);
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  int value = 0;
  const auto result = std::from_chars(p, end, value);
  // No digits or a value outside int gives nullopt; trailing text is ignored, so "12px" reads as
  // 12.
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

// Folds A to Z only; other letters must match exactly.
bool EqualsNoCase(ks::wstring_view a, ks::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

bool IsTrueText(ks::wstring_view text) { return text == u"True" || text == u"true" || text == u"TRUE"; }

bool IsFalseText(ks::wstring_view text, bool withNo) {
  return text == u"false" || text == u"False" || text == u"FALSE" || (withNo && text == u"NO");
}

// substr clamps the length, so a shorter text is copied whole.
ks::wstring Limit(ks::wstring_view text, size_t length) { return ks::wstring(text.substr(0, length)); }

}  // namespace ombra
