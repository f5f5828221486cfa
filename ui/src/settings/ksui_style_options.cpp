/*
 * Parses the whole style text in the constructor and then hands out the pairs one by one through
 * Next. Options are cut at runs of delimiters but a name and its value at a single one, which is
 * why there are two cutting functions.
 */
#include "ui/src/settings/ksui_style_options.h"

namespace ksui {

namespace {
constexpr ks::wstring_view kOptionDelimiters = u" ;";
constexpr ks::wstring_view kValueDelimiters = u" =";

// Cuts at the first delimiter only (a name from its value).
ks::wstring_view CutOnce(ks::wstring_view text, ks::wstring_view delimiters, ks::wstring_view& rest) {
  const size_t at = text.find_first_of(delimiters);
  if (at == ks::wstring_view::npos) {
    rest = {};
    return text;
  }
  rest = text.substr(at + 1);
  return text.substr(0, at);
}
}  // namespace

ks::wstring_view KsuiStyleOptions::SplitToken(ks::wstring_view text, ks::wstring_view delimiters,
                                               ks::wstring_view& rest) {
  const size_t at = text.find_first_of(delimiters);
  if (at == ks::wstring_view::npos) {
    rest = {};
    return text;
  }
  const size_t after = text.find_first_not_of(delimiters, at);
  rest = after == ks::wstring_view::npos ? ks::wstring_view() : text.substr(after);
  return text.substr(0, at);
}

KsuiStyleOptions::KsuiStyleOptions(ks::wstring_view text) {
  ks::wstring_view rest = text;
  while (!rest.empty()) {
    // The text goes in by value, so rest can be input and output at once. Blanks cut options too:
    // "theme = winxp" yields "theme" with an empty value, a skipped "=", and "winxp" as a name.
    const ks::wstring_view token = SplitToken(rest, kOptionDelimiters, rest);
    ks::wstring_view afterName;
    // A single delimiter ends the name, so "theme==winxp" gives "theme" an empty value.
    const ks::wstring_view name = CutOnce(token, kValueDelimiters, afterName);
    ks::wstring_view ignored;
    const ks::wstring_view value = CutOnce(afterName, kValueDelimiters, ignored);
    if (!name.empty()) pairs_.emplace(ks::wstring(name), ks::wstring(value));
  }
  // Taken after the inserts: begin() of the still empty map would equal end(), and Next would
  // return nothing.
  next_ = pairs_.begin();
}

bool KsuiStyleOptions::Next(ks::wstring& name, ks::wstring& value) {
  if (next_ == pairs_.end()) return false;
  name = next_->first;
  value = next_->second;
  ++next_;
  return true;
}

}  // namespace ksui
