// GUIDs in their registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}":
// parsing, formatting, random generation, and GUID literals checked at
// compile time.
//
//   constexpr CLSID kClsid = ks::GuidLiteral("{49584279-E46C-47A3-A0B1-9955C39A40E9}");
//   OLECHAR text[39];
//   StringFromGUID2(kClsid, text, 39);              // upper-case hex, braces
//   CLSID back;  CLSIDFromString(text, &back);      // CO_E_CLASSSTRING when malformed
#pragma once

#include <optional>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/com/comerror.h"

// Characters of a GUID in registry form, terminator included.
#define KS_GUID_STRING_LENGTH 39

namespace ks {

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses "{8-4-4-4-12}" (braces required); nullopt when malformed.
template <class Char>
constexpr std::optional<GUID> ParseGuidChars(const Char* s, size_t n) {
  if (n != 38 || s[0] != '{' || s[37] != '}') return std::nullopt;
  uint8_t bytes[16] = {};
  int nibble = 0;
  for (size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (s[i] != '-') return std::nullopt;
      continue;
    }
    const auto c = s[i];
    const int d = (c > 0x7F) ? -1 : HexDigit(static_cast<char>(c));
    if (d < 0) return std::nullopt;
    bytes[nibble / 2] = static_cast<uint8_t>((bytes[nibble / 2] << 4) | d);
    ++nibble;
  }
  GUID g{};
  g.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  return g;
}
}  // namespace detail

// A GUID from a literal in registry form; a malformed literal fails to compile.
consteval GUID GuidLiteral(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  auto g = detail::ParseGuidChars(text, n);
  if (!g) throw "malformed GUID literal";  // not a constant expression: compile error
  return *g;
}

// Parses a GUID in registry form; nullopt when malformed.
KS_PLATFORM_API std::optional<GUID> ParseGuid(wstring_view text);
// Formats a GUID in registry form with upper-case hex digits.
KS_PLATFORM_API wstring FormatGuid(REFGUID guid);

}  // namespace ks

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

extern "C" {
// Writes the registry form into lpsz; returns the characters written
// including the terminator, 0 when cchMax is below 39.
KS_PLATFORM_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// *lplpsz receives a task-allocator string (free with CoTaskMemFree).
KS_PLATFORM_API HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz);
KS_PLATFORM_API HRESULT StringFromIID(REFIID rclsid, LPOLESTR* lplpsz);
// Accepts the registry form, or a ProgID looked up as CLSIDFromProgID does.
// CO_E_CLASSSTRING when neither.
KS_PLATFORM_API HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
// Registry form only; E_INVALIDARG when malformed.
KS_PLATFORM_API HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid);
// A random (version 4) GUID from the system's random source.
KS_PLATFORM_API HRESULT CoCreateGuid(GUID* pguid);
}
