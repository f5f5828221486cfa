/*
 * Answers ShellExecuteExW for a single verb, "properties", by showing a file's details in a
 * message box. The path is turned into a local one and examined once with lstat; the helpers then
 * turn parts of that one result into text. Each refusal sets the last error, and once the
 * structure's size is accepted hInstApp carries an answer too.
 */
#include "platform/ui/shell_properties.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/shell_execute.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/ui/message_box.h"

namespace {

HINSTANCE ShellAnswer(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

std::string KindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "Folder";
  if (S_ISREG(st.st_mode)) return "File";
  if (S_ISLNK(st.st_mode)) return "Link";
  return "Device";
}

std::string LocalDate(time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// "rwxr-x---" of the mode.
std::string Permissions(mode_t mode) {
  const char* marks = "rwxrwxrwx";
  std::string text;
  // Bit 0 tests 0400, the owner's read right, and each step shifts one place right down to 0001.
  // Mode 0640 gives "rw-r-----".
  for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) ? marks[bit] : '-';
  return text;
}

std::string OwnerOf(const struct stat& st) {
  // An id without an entry in the user or group database is shown as its number. The records
  // belong to the C library, so the names are copied into strings at once.
  const passwd* user = getpwuid(st.st_uid);
  const group* team = getgrgid(st.st_gid);
  return (user ? std::string(user->pw_name) : std::to_string(st.st_uid)) + " (" +
         (team ? std::string(team->gr_name) : std::to_string(st.st_gid)) + ")";
}

}  // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  // hInstApp is left alone here, since a structure that is too short may not contain it.
  if (!info || info->cbSize < sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The verb is compared without regard to case. A null verb is refused as well; there is no
  // default action.
  if (!info->lpVerb || ks::WToLower(ks::WView(info->lpVerb)) != u"properties" || !info->lpFile) {
    info->hInstApp = ShellAnswer(SE_ERR_NOASSOC);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string local;
  struct stat st {};
  if (ks::ToLocalPath(ks::WView(info->lpFile), local) != ERROR_SUCCESS || ::lstat(local.c_str(), &st) != 0) {
    info->hInstApp = ShellAnswer(ERROR_FILE_NOT_FOUND);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The search starts at the last character but one, so a slash at the very end is not taken for
  // the separator: in "/a/b/" it finds index 2, and the folder is "/a".
  const size_t slash = local.find_last_of('/', local.size() > 1 ? local.size() - 2 : 0);
  const std::string name = slash == std::string::npos ? local : local.substr(slash + 1);
  const std::string text = "Name: " + name + "\nKind: " + KindOf(st) + "\nFolder: " +
                           (slash == std::string::npos || slash == 0 ? "/" : local.substr(0, slash)) +
                           "\nSize: " + std::to_string(static_cast<long long>(st.st_size)) + " bytes" +
                           "\nModified: " + LocalDate(st.st_mtime) + "\nAccessed: " + LocalDate(st.st_atime) +
                           "\nPermissions: " + Permissions(st.st_mode) + "\nOwner: " + OwnerOf(st);
  MessageBoxW(info->hwnd, ks::ToUtf16(text).c_str(), ks::ToUtf16(name + " Properties").c_str(),
              MB_OK | MB_ICONINFORMATION);
  // By the ShellExecute convention, values above 32 mean success.
  info->hInstApp = ShellAnswer(33);
  return TRUE;
}
