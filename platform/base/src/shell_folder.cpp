#include "platform/base/shell_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/base/wholefile.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks::shell_folder_detail {

namespace {

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs.
std::string FromUserDirs(const std::string& home) {
  std::string config = EnvText("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  std::string bytes;
  if (config.empty() || !ks::ReadWholeFile(config + "/user-dirs.dirs", bytes)) return {};
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  size_t at = bytes.find(key);
  while (at != std::string::npos && at > 0 && bytes[at - 1] != '\n') at = bytes.find(key, at + 1);
  if (at == std::string::npos) return {};
  const size_t end = bytes.find('"', at + key.size());
  if (end == std::string::npos) return {};
  std::string value = bytes.substr(at + key.size(), end - at - key.size());
  if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
  return value;
}

std::string DocumentsFolder() {
  std::string documents = EnvText("XDG_DOCUMENTS_DIR");
  if (!documents.empty() && documents[0] == '/') return documents;
  const std::string home = EnvText("HOME");
  documents = FromUserDirs(home);
  if (!documents.empty() && documents[0] == '/') return documents;
  return !home.empty() && home[0] == '/' ? home + "/Documents" : std::string();
}

}  // namespace

}  // namespace ks::shell_folder_detail

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL) return E_INVALIDARG;
  path[0] = 0;
  std::string local = ks::shell_folder_detail::DocumentsFolder();
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  if (local.empty()) return E_FAIL;
  const ks::wstring wide = ks::ToUtf16(local);
  if (wide.size() + 1 > MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  if (folder & CSIDL_FLAG_CREATE) {
    struct stat st {};
    if (stat(local.c_str(), &st) != 0 && mkdir(local.c_str(), 0700) != 0) return E_FAIL;
  }
  wide.copy(path, wide.size());
  path[wide.size()] = 0;
  return S_OK;
}
