/*
 * Converts text between UTF-16 and UTF-8 and folds letter case one UTF-16 unit at a time. Both
 * conversions copy a leading ASCII run directly, then go code point by code point through a decode
 * step and an append helper; malformed input becomes U+FFFD instead of stopping the conversion.
 * The comparison and both case converters rest on one upper-case mapping, so a letter added there
 * affects them all. Nothing here keeps state between calls.
 */
#include "platform/base/wstr.h"

namespace ks {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The caller must pass a code point that is no surrogate, as none is checked for here. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(wstring& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Taking off 0x10000 leaves 20 bits, split ten and ten over the pair: U+1F600 leaves 0xF600
    // and gives D83D DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; rejects overlong forms,
// surrogates and values past U+10FFFF.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  // Needs i < text.size(). At least this byte is consumed whatever follows, which is what lets the
  // callers' loops end.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t c;
  // The smallest value that needs this sequence length; anything below it is an overlong form,
  // such as C0 80 for U+0000.
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[i]);
    // The offending byte is not consumed, so it starts the next sequence: E2 41 gives U+FFFD and
    // then 'A'.
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

std::string ToUtf8(wstring_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  // ASCII, the usual case, is copied unit by unit into the reserved space.
  while (i < text.size() && text[i] < 0x80) ++i;
  out.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i));
  for (; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // Steps over the low half here; the loop's own increment steps over the high half.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A half without its partner, including a high half at the very end of the text.
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

wstring ToUtf16(std::string_view text) {
  wstring out;
  // Enough for any input, since no sequence yields more units than it has bytes.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  out.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i));
  while (i < text.size()) AppendUtf16(out, DecodeUtf8(text, i));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    // U+FFFD can also be spelled out properly in the text, so the result alone doesn't prove an
    // error; the bytes consumed must be exactly its encoding.
    if (DecodeUtf8(text, i) == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

size_t WStrLen(const WCHAR* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

WCHAR WCharToUpper(WCHAR c) {
  if (c >= u'a' && c <= u'z') return static_cast<WCHAR>(c - 32);
  // Also keeps U+00DF as it is, which has no single-unit capital in Latin-1.
  if (c < 0xE0) return c;
  // Latin-1 supplement (except the division sign) and Greek/Cyrillic blocks.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<WCHAR>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // In these ranges the capital is even and its small letter follows (0x100, 0x101); in the
    // ranges tested next the capital is odd (0x139, 0x13A).
    const bool pairedEven = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (pairedEven) return (c & 1) ? static_cast<WCHAR>(c - 1) : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : static_cast<WCHAR>(c - 1);
    return c;
  }
  // Must come before the range below, where subtracting 32 would give 0x3A2, which is no letter.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return static_cast<WCHAR>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<WCHAR>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<WCHAR>(c - 80);
  return c;
}

// Orders by the upper-case unit values, not by any language's rules, so '_' (0x5F) sorts after 'a'
// (compared as 0x41). When one text begins the other, the shorter comes first.
int WCompareNoCase(wstring_view a, wstring_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const WCHAR x = WCharToUpper(a[i]);
    const WCHAR y = WCharToUpper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

wstring WToUpper(wstring_view text) {
  wstring out(text);
  for (auto& c : out) c = WCharToUpper(c);
  return out;
}

wstring WToLower(wstring_view text) {
  wstring out(text);
  for (auto& c : out) {
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<WCHAR>(c + 32);
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
      c = static_cast<WCHAR>(c + 32);
    } else if (c >= 0x391 && c <= 0x3A9) {
      c = static_cast<WCHAR>(c + 32);
    } else if (c >= 0x410 && c <= 0x42F) {
      c = static_cast<WCHAR>(c + 32);
    } else if (c >= 0x400 && c <= 0x40F) {
      c = static_cast<WCHAR>(c + 80);
    } else if (c == 0x178) {
      c = 0xFF;
    } else if (c >= 0x100 && c <= 0x17F && WCharToUpper(static_cast<WCHAR>(c + 1)) == c) {
      // Reached when the next unit's capital is this one: 0x139 becomes 0x13A, while 0x13A stays,
      // as 0x13B is a capital itself.
      c = static_cast<WCHAR>(c + 1);
    }
  }
  return out;
}

}  // namespace ks
