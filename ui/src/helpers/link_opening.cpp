/*
 * Decides whether a link may be opened and, if so, hands it to the desktop; OpenMarkupLink asks
 * MayOpenMarkupLink first and shows a warning on refusal. The test accepts three schemes or falls
 * back to examining the link as a file path.
 */
#include "ui/src/helpers/link_opening.h"

#include <sys/stat.h>

#include "platform/base/shell_execute.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"

namespace ksui {

namespace {

bool HasScheme(ks::wstring_view link, ks::wstring_view scheme) {
  if (link.size() <= scheme.size()) return false;
  return ks::WToLower(link.substr(0, scheme.size())) == scheme;
}

// A local file that is no program: absolute, regular, no execute bit.
bool IsPlainLocalFile(ks::wstring_view link) {
  ks::wstring path(link);
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  // Only paths from the root pass: "\docs\a.txt" becomes "/docs/a.txt", but "C:\a.txt" becomes
  // "C:/a.txt" and is refused.
  if (path.empty() || path[0] != u'/') return false;
  struct stat info {};
  if (stat(ks::ToUtf8(path).c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

}  // namespace

bool MayOpenMarkupLink(ks::wstring_view link) {
  if (link.find_first_of(u"\r\n") != ks::wstring_view::npos) return false;
  return HasScheme(link, u"http://") || HasScheme(link, u"https://") || HasScheme(link, u"mailto:") ||
         IsPlainLocalFile(link);
}

bool OpenMarkupLink(HWND owner, ks::wstring_view link) {
  const ks::wstring target(link);
  if (!MayOpenMarkupLink(link)) {
    const ks::wstring text = u"The link \"" + target +
                             u"\" is not opened: only web and mail addresses and existing files that are not "
                             u"programs can be opened from a markup.";
    MessageBoxW(owner, text.c_str(), u"Open Link", MB_OK | MB_ICONWARNING);
    return false;
  }
  // ShellExecuteW reports success as a value above 32 and errors as smaller ones.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) >
         32;
}

}  // namespace ksui
