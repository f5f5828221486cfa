/*
 * Finds a file's type name in two registry reads, from extension to class key and from class key
 * to display name, and deletes key trees for callers that must name a subkey.
 */
#include "platform/registry/shell_file_info.h"

#include "platform/base/shell_path.h"
#include "platform/base/wstr.h"

namespace {

// The default value of HKEY_CLASSES_ROOT\<key>; empty when there is none.
ks::wstring ClassesDefault(const ks::wstring& key) {
  WCHAR text[260] = {};
  LONG size = sizeof text;
  if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), text, &size) != ERROR_SUCCESS) return {};
  return ks::wstring(ks::WView(text));
}

}  // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT size, UINT flags) {
  if (!path || !info || size < sizeof(SHFILEINFOW) || (flags & ~(SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES)) != 0 ||
      !(flags & SHGFI_TYPENAME))
    return 0;
  info->szTypeName[0] = 0;
  const ks::wstring extension(ks::WView(PathFindExtensionW(path)));
  // No extension, or a bare dot, leaves nothing to look up; the call still succeeds with the empty
  // name set above.
  if (extension.size() < 2) return 1;
  const ks::wstring progId = ClassesDefault(extension);
  if (progId.empty()) return 1;
  // Cut to 79 characters, so the terminator below lands at index 79 at most.
  const ks::wstring name = ClassesDefault(progId).substr(0, 79);
  name.copy(info->szTypeName, name.size());
  info->szTypeName[name.size()] = 0;
  return 1;
}

LSTATUS SHDeleteKeyW(HKEY key, LPCWSTR subKey) {
  // With a subkey named, RegDeleteTreeW takes the subkey itself too.
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  return RegDeleteTreeW(key, subKey);
}
