// The option text of IKsuiSettings::Style cut into (name, value) pairs.
//
//   ksui::KsuiStyleOptions options(u"theme=winxp;allownamechanges=on");
//   for (auto [name, value] = ...; options.Next(name, value);) Apply(name, value);
//
// Options are cut at blanks and ";" (a run of them is one cut), a name from
// its value at the first blank or "=", the value again at the next blank
// or "=" (the rest dropped). Empty names are skipped; a repeated name keeps
// its first value; the pairs come in ordinal name order, case kept.
#pragma once

#include <map>

#include "platform/base/wstr.h"

namespace ksui {

class KsuiStyleOptions {
 public:
  explicit KsuiStyleOptions(ks::wstring_view text);

  // The next pair in name order; false when none is left.
  bool Next(ks::wstring& name, ks::wstring& value);

  // Cuts `text` at its first delimiter: the piece before it, and in `rest`
  // what follows the run of delimiters after it.
  static ks::wstring_view SplitToken(ks::wstring_view text, ks::wstring_view delimiters, ks::wstring_view& rest);

 private:
  std::map<ks::wstring, ks::wstring> pairs_;
  std::map<ks::wstring, ks::wstring>::const_iterator next_;
};

}  // namespace ksui
