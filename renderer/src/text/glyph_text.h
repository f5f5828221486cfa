// The bytes through which a text calls its glyph lists: the text in the
// Western code page, '?' for characters outside it, at most 255 bytes.
// The list count is the number of converted bytes, never the wide length,
// so a long text or one whose characters convert to fewer bytes (a
// surrogate pair is one byte) is never read past its buffer.
#pragma once

#include <string_view>

#include "platform/base/wstr.h"

namespace ksg {

struct GlyphText {
  static constexpr int kMaxBytes = 255;
  char bytes[kMaxBytes + 1] = {};
  int count = 0;

  std::string_view View() const { return {bytes, static_cast<size_t>(count)}; }
};

GlyphText ToGlyphText(ks::wstring_view text);

}  // namespace ksg
