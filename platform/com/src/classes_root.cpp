// Text values under HKEY_CLASSES_ROOT through the registry calls.
#include "platform/com/src/classes_root.h"

#include <vector>

#include "platform/registry/registry.h"

namespace ks::detail {

namespace {
// Reads, writes and deletes text values under HKEY_CLASSES_ROOT, copying the string views into
// terminated strings for the registry calls. The functions share no state: those that need an open
// key hold it in a local Key, which closes it on every return path. Writing and deleting report
// registry codes, while the queries fold failures into nullopt or false.
class Key {
 public:
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  HKEY* Out() { return &h_; }
  HKEY Get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};
}  // namespace

std::optional<wstring> ReadClassesRootText(wstring_view key, wstring_view name) {
  const wstring path(key), value(name);
  Key k;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, k.Out()) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(k.Get(), value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  // The first query gave only the type and the byte count. 6 bytes make 6 / 2 + 1 = 4 elements;
  // the spare one covers an odd count and keeps the buffer from being empty.
  std::vector<WCHAR> buf(size / sizeof(WCHAR) + 1, 0);
  if (RegQueryValueExW(k.Get(), value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buf.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // Values may be stored with or without a terminator: "ab" kept as 4 or as 6 bytes reads back the
  // same.
  wstring text(buf.data(), size / sizeof(WCHAR));
  while (!text.empty() && text.back() == 0) text.pop_back();  // stored terminators
  return text;
}

long CreateClassesRootKey(wstring_view key) {
  const wstring path(key);
  Key k;
  return RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, k.Out(), nullptr);
}

long WriteClassesRootText(wstring_view key, wstring_view name, wstring_view value) {
  const wstring path(key), valueName(name), data(value);
  Key k;
  long rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, k.Out(), nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  // The size is in bytes and includes the terminator: "ab" is stored as (2 + 1) * 2 = 6 bytes.
  return RegSetValueExW(k.Get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>((data.size() + 1) * sizeof(WCHAR)));
}

long DeleteClassesRootTree(wstring_view key) {
  const wstring path(key);
  const long rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

bool ClassesRootKeyIsEmpty(wstring_view key) {
  const wstring path(key);
  Key k;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, k.Out()) != ERROR_SUCCESS) return false;
  DWORD subkeys = 0, values = 0;
  if (RegQueryInfoKeyW(k.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  return subkeys == 0;
}

}  // namespace ks::detail
