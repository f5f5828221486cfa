/*
 * Finds the user's documents and desktop folders for the Windows folder calls, following the XDG
 * user folder settings. Both public functions check the buffer, empty it and pass the work to
 * FolderPath, which picks the folder, creates it if asked and writes the path last. A failure
 * therefore leaves an empty string in the caller's buffer.
 */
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

// NAME="$HOME/Documents" in user-dirs.dirs.
std::string FromUserDirs(const std::string& home, const std::string& name) {
  std::string config = EnvText("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  std::string bytes;
  if (config.empty() || !ks::ReadWholeFile(config + "/user-dirs.dirs", bytes)) return {};
  const std::string key = name + "=\"";
  // A hit counts only at the start of the file or of a line, so a line commented out with '#' is
  // passed over.
  size_t at = bytes.find(key);
  while (at != std::string::npos && at > 0 && bytes[at - 1] != '\n') at = bytes.find(key, at + 1);
  if (at == std::string::npos) return {};
  const size_t end = bytes.find('"', at + key.size());
  if (end == std::string::npos) return {};
  std::string value = bytes.substr(at + key.size(), end - at - key.size());
  // With home "/home/me", the value "$HOME/Documents" becomes "/home/me/Documents"; the 5 is the
  // length of "$HOME".
  if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
  return value;
}

// An XDG user folder: the variable, then its user-dirs.dirs line, then
// `fallback` below the home folder; empty when none is absolute.
std::string UserFolder(const char* variable, const char* fallback) {
  std::string folder = EnvText(variable);
  // A relative value is ignored, and the next source is tried.
  if (!folder.empty() && folder[0] == '/') return folder;
  const std::string home = EnvText("HOME");
  folder = FromUserDirs(home, variable);
  if (!folder.empty() && folder[0] == '/') return folder;
  return !home.empty() && home[0] == '/' ? home + "/" + fallback : std::string();
}

// The folder's path into `path` (MAX_PATH characters), made when asked.
HRESULT FolderPath(int folder, bool create, LPWSTR path) {
  std::string local;
  switch (folder) {
    case CSIDL_PERSONAL: local = UserFolder("XDG_DOCUMENTS_DIR", "Documents"); break;
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: local = UserFolder("XDG_DESKTOP_DIR", "Desktop"); break;
    default: return E_INVALIDARG;
  }
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  if (local.empty()) return E_FAIL;
  const ks::wstring wide = ks::ToUtf16(local);
  // The terminator must fit into MAX_PATH units as well.
  if (wide.size() + 1 > MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  // Without the create flag a path is returned even if nothing exists there. With it, mkdir makes
  // just the last folder, for the user alone, and fails if the parent is missing.
  if (create) {
    struct stat st {};
    if (stat(local.c_str(), &st) != 0 && mkdir(local.c_str(), 0700) != 0) return E_FAIL;
  }
  wide.copy(path, wide.size());
  path[wide.size()] = 0;
  return S_OK;
}

}  // namespace

}  // namespace ks::shell_folder_detail

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  // The create flag travels inside the folder number and is split off, since FolderPath compares
  // the bare number.
  return ks::shell_folder_detail::FolderPath(folder & ~CSIDL_FLAG_CREATE, (folder & CSIDL_FLAG_CREATE) != 0, path);
}

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int folder, BOOL create) {
  if (!path) return FALSE;
  path[0] = 0;
  // The drives folder has no XDG setting; the root folder stands for it and nothing is created.
  if (folder == CSIDL_DRIVES) {
    path[0] = u'/';
    path[1] = 0;
    return TRUE;
  }
  return SUCCEEDED(ks::shell_folder_detail::FolderPath(folder, create != FALSE, path)) ? TRUE : FALSE;
}
