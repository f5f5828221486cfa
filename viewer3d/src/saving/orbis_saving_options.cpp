/*
 * Reads the saving-options text entry by entry into the compression flag, leaving the flag alone
 * for entries without that key.
 */
#include "viewer3d/src/saving/orbis_saving_options.h"

#include "viewer3d/src/settings/orbis_style.h"

namespace orbis3d {

void OrbisSavingOptions::Apply(const WCHAR* text) {
  OrbisStyle::ForEachEntry(text, [this](ks::wstring entry) {
    for (char16_t& c : entry)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    const size_t key = entry.find(u"compression:");
    if (key == ks::wstring::npos) return;
    // The value keeps its colon: "compression:off" yields ":off".
    const ks::wstring_view value = ks::wstring_view(entry).substr(entry.find(u':'));
    compression = value != u":off" && value != u":false";
  });
}

}  // namespace orbis3d
