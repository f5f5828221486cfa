// Percent escapes decoded as UTF-8, shared by the URL canonicaliser's
// decoding mode and UrlUnescapeW.
#pragma once

#include <string>
#include <string_view>

namespace ks::percent_decoding {

// `text` with each run of %XX escapes that spells valid UTF-8 replaced by
// its characters; an escape whose byte starts or continues no valid
// sequence (a lone %C3, %FF) stays as written, and so does a '%' that
// starts no escape. With `plusIsSpace`, '+' becomes a blank (form data).
std::u16string Decoded(std::u16string_view text, bool plusIsSpace = false);

}  // namespace ks::percent_decoding
