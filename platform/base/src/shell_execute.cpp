/*
 * Opens a file or address by handing it to the desktop's xdg-open. ShellExecuteW first turns away
 * requests the opener cannot carry out, then looks for it on PATH and starts it. The outcome is a
 * number in a handle's type, where Windows callers take values above 32 as success.
 */
#include "platform/base/shell_execute.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/launcher.h"
#include "platform/base/shell_path.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace {

HINSTANCE Answer(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// The desktop's opener on PATH; empty when there is none.
std::string DesktopOpener() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    // Empty and relative PATH entries are skipped, so the current folder never supplies the
    // opener: "bin:/usr/bin" tries only /usr/bin/xdg-open.
    if (!folder.empty() && folder[0] == '/') {
      const std::string candidate = folder + "/xdg-open";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

HINSTANCE ShellExecuteW(HWND__*, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
  if (!file || !*file) return Answer(ERROR_FILE_NOT_FOUND);
  const ks::wstring action = verb ? ks::WToLower(ks::WView(verb)) : ks::wstring();
  // A null or empty verb means opening; parameters are refused because the opener is given the
  // file alone.
  if ((!action.empty() && action != u"open" && action != u"explore") || (parameters && *parameters))
    return Answer(SE_ERR_NOASSOC);
  if (action == u"explore" && !PathIsDirectoryW(file)) return Answer(ERROR_FILE_NOT_FOUND);
  const std::string opener = DesktopOpener();
  if (opener.empty()) return Answer(SE_ERR_NOASSOC);
  switch (ks::StartProgram({ks::ToUtf16(opener), ks::wstring(ks::WView(file))})) {
    case ERROR_SUCCESS: return Answer(33);
    case ERROR_ACCESS_DENIED: return Answer(SE_ERR_ACCESSDENIED);
    default: return Answer(SE_ERR_NOASSOC);
  }
}
