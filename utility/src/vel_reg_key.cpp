#include "utility/vel_reg_key.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/wstr.h"

VelRegKey::VelRegKey(HKEY root, const WCHAR* path, REGSAM access) { OpenBelow(root, path, access); }

VelRegKey::VelRegKey(const VelRegKey& parent, const WCHAR* path, REGSAM access) {
  if (parent.IsOpen()) OpenBelow(parent.key_, path, access);
  else lastError_ = ERROR_INVALID_HANDLE;
}

VelRegKey::~VelRegKey() { Close(); }

LONG VelRegKey::Close() {
  if (!key_) return ERROR_SUCCESS;
  const LONG result = RegCloseKey(key_);
  key_ = nullptr;
  return result;
}

bool VelRegKey::OpenBelow(HKEY parent, const WCHAR* path, REGSAM access) {
  Close();
  lastError_ = RegOpenKeyExW(parent, path, 0, access, &key_);
  if (lastError_ != ERROR_SUCCESS) {
    key_ = nullptr;
    if (access & KEY_CREATE_SUB_KEY) return CreateBelow(parent, path, access);
  }
  return key_ != nullptr;
}

bool VelRegKey::CreateBelow(HKEY parent, const WCHAR* path, REGSAM access) {
  Close();
  lastError_ = RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key_, nullptr);
  if (lastError_ != ERROR_SUCCESS) key_ = nullptr;
  return key_ != nullptr;
}

bool VelRegKey::OpenRoot(HKEY root, const WCHAR* path, REGSAM access) { return OpenBelow(root, path, access); }

bool VelRegKey::Open(const VelRegKey& parent, const WCHAR* path, REGSAM access) {
  if (&parent == this || !parent.IsOpen()) {
    Close();
    lastError_ = ERROR_INVALID_HANDLE;
    return false;
  }
  return OpenBelow(parent.key_, path, access);
}

bool VelRegKey::CreateRoot(HKEY root, const WCHAR* path, REGSAM access) { return CreateBelow(root, path, access); }

bool VelRegKey::Create(const VelRegKey& parent, const WCHAR* path, REGSAM access) {
  if (&parent == this || !parent.IsOpen()) {
    Close();
    lastError_ = ERROR_INVALID_HANDLE;
    return false;
  }
  return CreateBelow(parent.key_, path, access);
}

bool VelRegKey::Report(LONG result) {
  if (result == ERROR_SUCCESS) return true;
  SetLastError(static_cast<DWORD>(result));
  return false;
}

bool VelRegKey::QueryString(const WCHAR* name, WCHAR* buffer, DWORD length, const WCHAR* defaultText) const {
  if (!key_ || !buffer || length == 0) {
    if (!key_) SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  std::fill(buffer, buffer + length, u'\0');
  const DWORD budget = length * 2;
  DWORD size = budget;
  const LONG result = RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  // A text that uses the whole budget would leave no terminator.
  if (result == ERROR_SUCCESS && size < budget && buffer[0] != u'\0') return true;
  Report(result == ERROR_SUCCESS ? (size >= budget ? ERROR_MORE_DATA : ERROR_FILE_NOT_FOUND) : result);
  std::fill(buffer, buffer + length, u'\0');
  if (defaultText) {
    const size_t n = std::min<size_t>(ks::WStrLen(defaultText), length - 1);
    std::copy(defaultText, defaultText + n, buffer);
  }
  return false;
}

bool VelRegKey::QueryDWord(const WCHAR* name, DWORD& value, DWORD defaultValue) const {
  value = defaultValue;
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  DWORD data = 0;
  DWORD size = sizeof data;
  const LONG result = RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size);
  if (result != ERROR_SUCCESS) return Report(result);
  if (size != sizeof data) return Report(ERROR_INVALID_DATA);
  value = data;
  return true;
}

bool VelRegKey::QueryBinary(const WCHAR* name, void* buffer, DWORD size, DWORD* read) const {
  if (read) *read = 0;
  if (!buffer) return Report(ERROR_INVALID_PARAMETER);
  std::memset(buffer, 0, size);
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  DWORD got = size;
  const LONG result = RegQueryValueExW(key_, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &got);
  if (result != ERROR_SUCCESS) {
    std::memset(buffer, 0, size);
    return Report(result);
  }
  if (read) *read = got;
  return true;
}

bool VelRegKey::SetString(const WCHAR* name, const WCHAR* text) {
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  static const WCHAR kEmpty[] = u"";
  if (!text) text = kEmpty;
  const DWORD bytes = static_cast<DWORD>((ks::WStrLen(text) + 1) * sizeof(WCHAR));
  return Report(RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes));
}

bool VelRegKey::SetDWord(const WCHAR* name, DWORD value) {
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  return Report(RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
}

bool VelRegKey::SetBinary(const WCHAR* name, const void* data, DWORD size) {
  if (!name) return Report(ERROR_INVALID_PARAMETER);
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  return Report(RegSetValueExW(key_, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size));
}

bool VelRegKey::EnumSubKey(DWORD index, WCHAR* buffer, DWORD length) const {
  if (!buffer || length == 0) return Report(ERROR_INVALID_PARAMETER);
  buffer[0] = u'\0';
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  DWORD chars = length;
  const LONG result = RegEnumKeyExW(key_, index, buffer, &chars, nullptr, nullptr, nullptr, nullptr);
  if (result != ERROR_SUCCESS) {
    buffer[0] = u'\0';
    return Report(result);
  }
  return true;
}

bool VelRegKey::DeleteValue(const WCHAR* name) {
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  return Report(RegDeleteValueW(key_, name));
}

bool VelRegKey::DeleteSubKey(const WCHAR* name) {
  if (!key_) return Report(ERROR_INVALID_HANDLE);
  if (!name || !*name) return Report(ERROR_INVALID_PARAMETER);
  return Report(RegDeleteKeyW(key_, name));
}
