// Test helper shared by the servers' registration tests: a REG_SZ value of
// HKEY_CLASSES_ROOT\<key> (name null: the default value), or "(missing)".
#pragma once

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

inline ks::wstring ReadClassesRoot(const char16_t* key, const char16_t* name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return u"(missing)";
  char16_t buffer[256] = {};
  DWORD size = sizeof buffer - sizeof(char16_t);
  DWORD type = 0;
  const LSTATUS rc = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(k);
  return rc == ERROR_SUCCESS ? ks::wstring(buffer) : u"(missing)";
}
