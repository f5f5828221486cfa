/*
 * Converts text between UTF-16 and Windows-1252 and builds the two Win32 conversion calls on that.
 * Bytes outside 0x80-0x9F have the same number as their character; the others go through one
 * table, indexed in one direction and searched in the other. The Win32 calls check their
 * arguments, turn a length of -1 into a count that includes the terminator, and take a capacity of
 * 0 as a question about the size needed. A surrogate pair counts as one character, and the
 * converting, counting and checking loops must keep to the same pairing rule.
 */
#include "platform/base/codepage.h"

#include <algorithm>

#include "platform/base/lasterror.h"

namespace ks {
namespace {

// Windows-1252 at 0x80-0x9F; the five unassigned bytes keep their value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

WCHAR Cp1252ToWide(unsigned char byte) {
  // For example, byte 0x80 reads entry 0 and gives 0x20AC, while 0xE9 stays 0x00E9.
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<WCHAR>(byte);
}

wstring Cp1252ToWide(std::string_view bytes) {
  wstring out;
  out.reserve(bytes.size());
  for (const char c : bytes) out.push_back(Cp1252ToWide(static_cast<unsigned char>(c)));
  return out;
}

bool WideToCp1252(char32_t character, unsigned char* byte) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    *byte = static_cast<unsigned char>(character);
    return true;
  }
  const char16_t* end = kHighControls + 32;
  const char16_t* hit = std::find(kHighControls, end, static_cast<char16_t>(character));
  // The search compares only the low 16 bits, so 0x120AC would hit the entry 0x20AC; the range
  // test turns such characters away.
  if (character > 0xFFFF || hit == end) return false;
  *byte = static_cast<unsigned char>(0x80 + (hit - kHighControls));
  return true;
}

// Stops when the text or the capacity runs out and adds no terminator, so the count returned may
// cover only the front of the text.
size_t WideToCp1252(wstring_view text, char* out, size_t capacity, char defaultChar, bool* usedDefault) {
  size_t written = 0;
  bool defaulted = false;
  for (size_t i = 0; i < text.size() && written < capacity; ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without
      // its partner stays as it is and ends up as the default character.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    unsigned char byte = 0;
    if (!WideToCp1252(c, &byte)) {
      byte = static_cast<unsigned char>(defaultChar);
      defaulted = true;
    }
    out[written++] = static_cast<char>(byte);
  }
  if (usedDefault) *usedDefault = defaulted;
  return written;
}

}  // namespace ks

namespace {

bool KnownCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_WESTERN; }

// Whether `bytes` converted characters cover the whole text.
bool ConvertedWhole(ks::wstring_view text, size_t bytes) {
  // Bytes and UTF-16 units differ in number, so this repeats the converter's steps: a pair uses
  // one byte but moves i by two.
  size_t i = 0;
  for (size_t n = 0; n < bytes && i < text.size(); ++n, ++i)
    if (ks::IsHighSurrogate(text[i]) && i + 1 < text.size() && ks::IsLowSurrogate(text[i + 1])) ++i;
  return i >= text.size();
}

}  // namespace

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* text, int length, char* out, int capacity,
                        const char* defaultChar, BOOL* usedDefault) {
  if (!KnownCodePage(codePage) || !text || length < -1 || length == 0 || capacity < 0 || (capacity > 0 && !out))
    return ks::Fail(ERROR_INVALID_PARAMETER);
  const ks::wstring_view view = length == -1 ? ks::wstring_view(text, ks::WStrLen(text) + 1)
                                             : ks::wstring_view(text, static_cast<size_t>(length));
  const char fallback = defaultChar ? *defaultChar : '?';
  bool defaulted = false;
  if (capacity == 0) {
    // Every character needs one byte; a pair of surrogates is one character.
    size_t needed = 0;
    for (size_t i = 0; i < view.size(); ++i, ++needed) {
      char32_t c = view[i];
      // Any value above 0xFFFF will do, since none has a byte; here it only matters that the
      // default would be used.
      if (ks::IsHighSurrogate(view[i]) && i + 1 < view.size() && ks::IsLowSurrogate(view[i + 1])) c = 0x10000, ++i;
      unsigned char byte = 0;
      defaulted = defaulted || !ks::WideToCp1252(c, &byte);
    }
    if (usedDefault) *usedDefault = defaulted ? TRUE : FALSE;
    return static_cast<int>(needed);
  }
  const size_t written = ks::WideToCp1252(view, out, static_cast<size_t>(capacity), fallback, &defaulted);
  if (usedDefault) *usedDefault = defaulted ? TRUE : FALSE;
  // A full buffer fails only if text is left over: three characters fit in three bytes, while four
  // fail with the first three already written.
  if (written == static_cast<size_t>(capacity) && !ConvertedWhole(view, written))
    return ks::Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(written);
}

int MultiByteToWideChar(UINT codePage, DWORD, const char* bytes, int length, WCHAR* out, int capacity) {
  if (!KnownCodePage(codePage) || !bytes || length < -1 || length == 0 || capacity < 0 || (capacity > 0 && !out))
    return ks::Fail(ERROR_INVALID_PARAMETER);
  const size_t count = length == -1 ? std::char_traits<char>::length(bytes) + 1 : static_cast<size_t>(length);
  if (capacity == 0) return static_cast<int>(count);
  const size_t written = std::min(count, static_cast<size_t>(capacity));
  for (size_t i = 0; i < written; ++i) out[i] = ks::Cp1252ToWide(static_cast<unsigned char>(bytes[i]));
  if (count > written) return ks::Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(written);
}
