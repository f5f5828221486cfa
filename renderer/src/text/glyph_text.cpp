/*
 * Converts wide text to single bytes and keeps the converter's returned count, which callers pass
 * to glCallLists.
 */
#include "renderer/src/text/glyph_text.h"

#include "platform/base/codepage.h"

namespace ksg {

GlyphText ToGlyphText(ks::wstring_view text) {
  GlyphText out;
  out.count = static_cast<int>(ks::WideToCp1252(text, out.bytes, GlyphText::kMaxBytes));
  return out;
}

}  // namespace ksg
