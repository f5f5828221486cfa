/*
 * Copies character by character, looking back in the input rather than the output, so an existing
 * pair stays single.
 */
#include "ui/src/helpers/line_breaks.h"

namespace ksui {

ks::wstring ConvertLfToCrLf(ks::wstring_view text) {
  ks::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

}  // namespace ksui
