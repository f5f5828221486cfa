// GUID text forms and random GUIDs.
#include "platform/com/guid.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "platform/com/activation.h"
#include "platform/com/taskmem.h"

namespace ks {

std::optional<GUID> ParseGuid(wstring_view text) { return detail::ParseGuidChars(text.data(), text.size()); }

wstring FormatGuid(REFGUID g) {
  char buf[KS_GUID_STRING_LENGTH];
  // The text is 38 characters: 32 hex digits, four hyphens and two braces. The return widens each
  // char to one wide character and leaves out the terminator.
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return wstring(buf, buf + 38);
}

namespace {
// Copies the text into task memory that the caller must free with CoTaskMemFree. The extra element
// holds the terminator, which a view does not carry.
HRESULT TaskString(wstring_view text, LPOLESTR* out) {
  if (!out) return E_INVALIDARG;
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, text.data(), text.size() * sizeof(OLECHAR));
  (*out)[text.size()] = 0;
  return S_OK;
}
}  // namespace

}  // namespace ks

extern "C" {

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  // A buffer that is too small gets nothing, not a cut text. On success the count returned
  // includes the terminator.
  if (!lpsz || cchMax < KS_GUID_STRING_LENGTH) return 0;
  const ks::wstring text = ks::FormatGuid(rguid);
  std::memcpy(lpsz, text.data(), text.size() * sizeof(OLECHAR));
  lpsz[text.size()] = 0;
  return KS_GUID_STRING_LENGTH;
}

HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) { return ks::TaskString(ks::FormatGuid(rclsid), lplpsz); }

HRESULT StringFromIID(REFIID riid, LPOLESTR* lplpsz) { return ks::TaskString(ks::FormatGuid(riid), lplpsz); }

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
  if (!lpsz || !pclsid) return E_INVALIDARG;
  if (auto g = ks::ParseGuid(ks::WView(lpsz))) {
    *pclsid = *g;
    return S_OK;
  }
  *pclsid = CLSID_NULL;
  // A text that opens with a brace can only be a malformed GUID, so it is not looked up as a
  // ProgID. For other texts a failed lookup is reported as CO_E_CLASSSTRING, whatever its own code
  // was.
  if (lpsz[0] == u'{') return CO_E_CLASSSTRING;
  return SUCCEEDED(CLSIDFromProgID(lpsz, pclsid)) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid) {
  if (!lpsz || !lpiid) return E_INVALIDARG;
  auto g = ks::ParseGuid(ks::WView(lpsz));
  if (!g) return E_INVALIDARG;
  *lpiid = *g;
  return S_OK;
}

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_INVALIDARG;
  static thread_local std::random_device device;
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t r = device();
    std::memcpy(bytes + i, &r, 4);
  }
  // Only the high four bits change: 0xAB becomes 0x4B. This byte becomes the top of Data3, so the
  // third group of the text starts with 4.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10: 0xFF turns into 0xBF. The fourth group of the text therefore
  // starts with 8, 9, A or B.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // The fields are put together from the high byte down, so the version and variant bits land in
  // the right digits whatever the byte order of the host.
  pguid->Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  pguid->Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  pguid->Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(pguid->Data4, bytes + 8, 8);
  return S_OK;
}

}  // extern "C"
