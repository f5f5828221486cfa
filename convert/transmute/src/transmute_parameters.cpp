/*
 * Turns the positional entries into either a filled record or a refusal text. ParseCommandLine
 * checks the count first, then the four paths, and reads the other positions only once those have
 * passed, so the record is stored as the last step. LeadingNumber supplies the two numeric limits;
 * the functions share no state.
 */
#include "convert/transmute/src/transmute_parameters.h"

#include <limits>

namespace transmute {
namespace parameters_detail {

ks::wstring Unquoted(ks::wstring_view text) {
  // A lone quote stays, since one character cannot be both ends.
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') text = text.substr(1, text.size() - 2);
  return ks::wstring(text);
}

bool EqualsAsciiNoCase(ks::wstring_view text, ks::wstring_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(text[i]) != lower(word[i])) return false;
  }
  return true;
}

}  // namespace parameters_detail

namespace pd = parameters_detail;

int32_t LeadingNumber(ks::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Clamping after each digit keeps value * 10 within 64 bits however long the text is. The
    // bound is 2147483648, one above the int32_t maximum, so "-99999999999" ends as exactly
    // -2147483648, while a positive value loses the extra one below.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

ParsedCommandLine ParseCommandLine(const std::vector<ks::wstring>& entries) {
  ParsedCommandLine parsed;
  if (entries.size() < kTransmuteFewestEntries) {
    parsed.refusal = "usage: transmute R R R INPUT DOCUMENT.3D RESULT.xml [TEMP [IMPORTER [R [TIMEOUT [MEMORY_MB "
                     "[FAST_DISPLAY [R [R [R [DEPENDENCY_MODE [EXPORTERS]]]]]]]]]]]";
    return parsed;
  }
  const auto at = [&](size_t position) -> ks::wstring_view {
    // A position past the end reads as empty text, which LeadingNumber turns into 0.
    return position < entries.size() ? ks::wstring_view(entries[position]) : ks::wstring_view();
  };
  ConversionParameters p;
  // Kept in position order, because the loop finds its target as paths[position - 4].
  ks::wstring* paths[] = {&p.input, &p.document, &p.result, &p.tempFolder};
  for (size_t position = 4; position <= 7; ++position) {
    *paths[position - 4] = pd::Unquoted(at(position));
    // Measured after the quotes are gone: 260 units pass, 261 are refused.
    if (paths[position - 4]->size() > kTransmuteMaxPath) {
      parsed.refusal = "position " + std::to_string(position) + ": the path is longer than " +
                       std::to_string(kTransmuteMaxPath) + " characters";
      return parsed;
    }
  }
  p.importerClsid = ks::wstring(at(8));
  p.timeoutSeconds = LeadingNumber(at(10));
  p.memoryLimitMb = LeadingNumber(at(11));
  if (entries.size() > 12) p.fastDisplay = !pd::EqualsAsciiNoCase(at(12), u"0");
  // The size test separates a missing entry, which keeps the default, from a present one.
  if (entries.size() > 16) p.dependencyMode = !pd::EqualsAsciiNoCase(at(16), u"1");
  p.exporters = ks::wstring(at(17));
  parsed.parameters = std::move(p);
  return parsed;
}

}  // namespace transmute
