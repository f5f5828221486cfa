#include "import/tarnel/src/search_path.h"

#include <vector>

#include "platform/base/environment.h"
#include "utility/vel_reg_key.h"

namespace tarnel {
namespace {

constexpr DWORD kValueChars = 2500;  // the value holds up to 5,000 bytes

bool ReadImporterFolder(ks::wstring& folder) {
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    VelRegKey key(root, u"SOFTWARE\\Orvane\\General Options", KEY_READ);
    if (!key.IsOpen()) continue;
    std::vector<WCHAR> buffer(kValueChars + 1, 0);
    if (!key.QueryString(u"Importerpath", buffer.data(), kValueChars + 1, u"")) return false;
    folder = buffer.data();
    return true;
  }
  return false;
}

ks::wstring ReadPath() {
  const DWORD needed = GetEnvironmentVariableW(u"PATH", nullptr, 0);
  if (needed == 0) return {};
  std::vector<WCHAR> buffer(needed, 0);
  const DWORD length = GetEnvironmentVariableW(u"PATH", buffer.data(), needed);
  return length < needed ? ks::wstring(buffer.data(), length) : ks::wstring();
}

}  // namespace

ks::wstring PathWithFolderFirst(ks::wstring_view path, ks::wstring_view folder) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u':', start);
    if (end == ks::wstring_view::npos) end = path.size();
    if (path.substr(start, end - start) == folder) return ks::wstring(path);
    start = end + 1;
  }
  ks::wstring joined(folder);
  if (!path.empty()) joined.append(u":").append(path);
  return joined;
}

void PutImporterFolderOnPath() {
  ks::wstring folder;
  if (!ReadImporterFolder(folder) || folder.empty() || folder.find(u':') != ks::wstring::npos) return;
  const ks::wstring path = ReadPath();
  const ks::wstring updated = PathWithFolderFirst(path, folder);
  if (updated != path) SetEnvironmentVariableW(u"PATH", updated.c_str());
}

}  // namespace tarnel
