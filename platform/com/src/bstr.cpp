// BSTR allocation: [4-byte byte count][text][null character], on the C heap.
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr size_t kPrefix = sizeof(DWORD);
// Byte counts above this cannot be stored in the prefix with room for the terminator.
constexpr size_t kMaxBytes = std::numeric_limits<int32_t>::max() - kPrefix - sizeof(OLECHAR);

DWORD* Header(BSTR b) { return reinterpret_cast<DWORD*>(reinterpret_cast<char*>(b) - kPrefix); }

// A BSTR of byteLen bytes copied from data (zeros when null).
BSTR AllocBytes(const void* data, size_t byteLen) {
  if (byteLen > kMaxBytes) return nullptr;
  // Round the terminator up so that an odd byte count still ends in a full null character.
  const size_t total = kPrefix + byteLen + sizeof(OLECHAR) + (byteLen & 1);
  char* block = static_cast<char*>(std::malloc(total));
  if (!block) return nullptr;
  const DWORD len = static_cast<DWORD>(byteLen);
  std::memcpy(block, &len, kPrefix);
  if (data)
    std::memcpy(block + kPrefix, data, byteLen);
  else
    std::memset(block + kPrefix, 0, byteLen);
  std::memset(block + kPrefix + byteLen, 0, total - kPrefix - byteLen);
  return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

extern "C" {

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  return AllocBytes(psz, ks::WStrLen(psz) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT ui) { return AllocBytes(pch, size_t{ui} * sizeof(OLECHAR)); }

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  // Allocate before freeing: psz may point into the old string.
  BSTR fresh = psz ? SysAllocString(psz) : nullptr;
  if (psz && !fresh) return FALSE;
  SysFreeString(std::exchange(*pbstr, fresh));
  return TRUE;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return FALSE;
  BSTR fresh = SysAllocStringLen(psz, len);
  if (!fresh) return FALSE;
  SysFreeString(std::exchange(*pbstr, fresh));
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(Header(bstrString));
}

UINT SysStringLen(BSTR pbstr) { return pbstr ? *Header(pbstr) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR bstr) { return bstr ? *Header(bstr) : 0; }

}  // extern "C"

namespace ks {

Bstr::Bstr(const OLECHAR* text) : b_(SysAllocString(text)) {}
Bstr::Bstr(wstring_view text) : b_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
Bstr::Bstr(const Bstr& other) : b_(other.Copy()) {}
Bstr::Bstr(Bstr&& other) noexcept : b_(std::exchange(other.b_, nullptr)) {}

Bstr& Bstr::operator=(const Bstr& other) {
  if (this != &other) {
    BSTR copy = other.Copy();
    SysFreeString(std::exchange(b_, copy));
  }
  return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) SysFreeString(std::exchange(b_, std::exchange(other.b_, nullptr)));
  return *this;
}

Bstr Bstr::FromUtf8(std::string_view text) { return Bstr(wstring_view(ToUtf16(text))); }

Bstr Bstr::Attach(BSTR b) {
  Bstr out;
  out.b_ = b;
  return out;
}

BSTR* Bstr::Out() {
  Reset();
  return &b_;
}

BSTR Bstr::Detach() { return std::exchange(b_, nullptr); }

BSTR Bstr::Copy() const { return b_ ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(b_), SysStringByteLen(b_)) : nullptr; }

void Bstr::Reset() { SysFreeString(std::exchange(b_, nullptr)); }

}  // namespace ks
