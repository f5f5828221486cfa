#include "platform/base/src/percent_decoding.h"

#include <cstdint>

namespace ks::percent_decoding {
namespace {

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The byte of the escape at `at`, or -1 when none starts there.
int EscapeAt(std::u16string_view text, size_t at) {
  if (at + 2 >= text.size() || text[at] != u'%') return -1;
  const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// How many bytes the UTF-8 sequence led by `lead` has; 0 for a byte that
// leads none.
int SequenceLength(int lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes one escaped sequence at `at` into `out`; false (nothing taken)
// when the escapes there spell no valid UTF-8 character.
bool TakeSequence(std::u16string_view text, size_t& at, std::u16string& out) {
  const int lead = EscapeAt(text, at);
  const int length = SequenceLength(lead);
  if (length == 0) return false;
  uint32_t cp = length == 1 ? static_cast<uint32_t>(lead) : static_cast<uint32_t>(lead & (0x7F >> length));
  for (int i = 1; i < length; ++i) {
    const int next = EscapeAt(text, at + 3 * static_cast<size_t>(i));
    if (next < 0 || (next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | static_cast<uint32_t>(next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
  AppendCodePoint(out, cp);
  at += 3 * static_cast<size_t>(length);
  return true;
}

}  // namespace

std::u16string Decoded(std::u16string_view text, bool plusIsSpace) {
  std::u16string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == u'%' && TakeSequence(text, at, out)) continue;
    out += plusIsSpace && text[at] == u'+' ? u' ' : text[at];
    ++at;
  }
  return out;
}

}  // namespace ks::percent_decoding
