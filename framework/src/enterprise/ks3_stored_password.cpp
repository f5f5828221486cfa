#include "framework/src/enterprise/ks3_stored_password.h"

#include <algorithm>
#include <vector>

#include "framework/src/enterprise/ks3_password_cipher.h"
#include "platform/base/lasterror.h"
#include "platform/registry/registry.h"
#include "utility/vel_reg_key.h"

namespace {

constexpr const WCHAR* kSealedValue = u"EncyrptPasswd";
constexpr const WCHAR* kPasswordValue = u"Passwd";
// Far above a sealed 259-character password (550 bytes); larger values are
// not read.
constexpr DWORD kMaxValueSize = 4096;

struct StoredValue {
  bool found = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

StoredValue ReadValue(const VelRegKey& key, const WCHAR* name) {
  StoredValue value;
  if (!key.IsOpen()) return value;
  DWORD size = 0;
  if (RegQueryValueExW(key.Handle(), name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS ||
      size > kMaxValueSize)
    return value;
  value.bytes.resize(size);
  if (RegQueryValueExW(key.Handle(), name, nullptr, &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
    return StoredValue{};
  value.bytes.resize(size);
  value.found = true;
  return value;
}

// The placeholder older stores wrote for "no password", as UTF-16 text with
// or without its terminator, or as single bytes.
bool IsPlaceholder(const std::vector<BYTE>& bytes) {
  static constexpr BYTE kWide[] = {'x', 0, 'x', 0, 'x', 0, 0, 0};
  static constexpr BYTE kNarrow[] = {'x', 'x', 'x', 0};
  const auto is = [&](const BYTE* form, size_t size) {
    return bytes.size() == size && std::equal(bytes.begin(), bytes.end(), form);
  };
  return is(kWide, 6) || is(kWide, 8) || is(kNarrow, 3) || is(kNarrow, 4);
}

ks::wstring Opened(const std::vector<BYTE>& sealed, ks::wstring_view name) {
  KS3_PasswordCipher cipher;
  ks::wstring password;
  cipher.Decrypt(sealed.data(), sealed.size(), name, password);
  return password;
}

// A REG_SZ value's text up to its first terminator; empty when it fills the
// 260-character buffer the store reads into.
ks::wstring PlainText(const std::vector<BYTE>& bytes) {
  ks::wstring text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const WCHAR c = static_cast<WCHAR>(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text.size() >= 259 ? ks::wstring() : text;
}

}  // namespace

bool KS3_WriteStoredPassword(VelRegKey& key, ks::wstring_view name, ks::wstring_view password) {
  std::vector<BYTE> sealed;
  if (!password.empty()) {
    KS3_PasswordCipher cipher(KS3_PasswordCipher::kCreateKey);
    cipher.Encrypt(password, name, sealed);
  }
  if (!sealed.empty()) {
    const DWORD size = static_cast<DWORD>(sealed.size());
    return key.SetBinary(kSealedValue, sealed.data(), size) && key.SetBinary(kPasswordValue, sealed.data(), size);
  }
  // No password, or it cannot be sealed: nothing of an older one stays.
  const bool written = key.SetString(kPasswordValue, u"");
  return written && (key.DeleteValue(kSealedValue) || GetLastError() == ERROR_FILE_NOT_FOUND);
}

ks::wstring KS3_ReadStoredPassword(const VelRegKey& key, ks::wstring_view name) {
  const StoredValue sealed = ReadValue(key, kSealedValue);
  if (sealed.found && !sealed.bytes.empty() && !IsPlaceholder(sealed.bytes)) return Opened(sealed.bytes, name);
  const StoredValue stored = ReadValue(key, kPasswordValue);
  if (!stored.found || stored.bytes.empty()) return ks::wstring();
  // "Passwd" holds the sealed bytes as REG_BINARY, or an older plain text.
  if (stored.type == REG_SZ || stored.type == REG_EXPAND_SZ) return PlainText(stored.bytes);
  return Opened(stored.bytes, name);
}
