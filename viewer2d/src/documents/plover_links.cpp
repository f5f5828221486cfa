// CPlover's files and links: the documents folder and following a markup's
// link in the web browser.
//
// A link opens only when it is an http, https, ftp or mailto URL; anything
// else (a script URL, a bare word, a text starting with "-") is refused
// with the URL error after OnBeforeNavigate, so no text of a document ever
// reaches a program as an option or a command. The browser is the one the
// registry names, else $BROWSER (an absolute path), else xdg-open, started
// with the link as its one argument, without a shell and without waiting.
#include <cstdlib>

#include "platform/base/launcher.h"
#include "platform/base/url_crack.h"
#include "platform/registry/registry.h"
#include "utility/vel_reg_key.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

constexpr const char16_t* kPlvXdgOpen = u"/usr/bin/xdg-open";

bool PlvLinkMayOpen(wstring_view link) {
  if (link.empty()) return false;
  const std::u16string text(link);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = 1;  // pointed at, not copied
  if (!InternetCrackUrlW(text.c_str(), 0, 0, &parts)) return false;
  switch (parts.nScheme) {
    case INTERNET_SCHEME_HTTP:
    case INTERNET_SCHEME_HTTPS:
    case INTERNET_SCHEME_FTP:
    case INTERNET_SCHEME_MAILTO: return true;
    default: return false;
  }
}

// The registry's browser: "<Path>\iexplore.exe", %ProgramFiles% replaced by
// the ProgramFilesDir value. A missing value counts as empty.
std::u16string PlvRegistryBrowser() {
  constexpr REGSAM kRead = 0x20019;
  WCHAR path[MAX_PATH] = {0}, programs[MAX_PATH] = {0};
  VelRegKey setup(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\IE Setup\\Setup", kRead);
  setup.QueryString(u"Path", path, MAX_PATH, u"");
  std::u16string browser = std::u16string(path) + u"\\iexplore.exe";
  for (const char16_t* token : {u"%ProgramFiles%", u"%programfiles%"}) {
    const size_t at = browser.find(token);
    if (at == std::u16string::npos) continue;
    VelRegKey version(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", kRead);
    version.QueryString(u"ProgramFilesDir", programs, MAX_PATH, u"");
    browser.replace(at, std::u16string_view(token).size(), programs);
  }
  return browser.size() >= MAX_PATH ? std::u16string() : browser;
}

}  // namespace

void CPlover::GetPersonalFolder(WCHAR* buffer) {
  if (!buffer) return;
  const std::u16string folder = PlvPersonalFolder();
  const size_t n = std::min<size_t>(folder.size(), MAX_PATH - 1);
  folder.copy(buffer, n);
  buffer[n] = 0;
}

bool CPlover::FollowLink(wstring_view link) {
  if (!ready_) return false;
  VARIANT_BOOL cancel = VARIANT_FALSE;
  ks::Variant flag;
  flag.vt = VT_BYREF | VT_BOOL;
  flag.pboolVal = &cancel;  // every sink writes through the same flag
  FireEvent(kPloverEventOnBeforeNavigate, {ks::Variant(link), flag});
  if (!link.empty() && link[0] == u'[') return false;  // for the host alone
  if (cancel == VARIANT_TRUE) return false;
  if (!PlvLinkMayOpen(link) || !StartBrowser(link)) {
    ReportMessage(PlvMessage::kUrlUnopenable);
    return false;
  }
  return true;
}

bool CPlover::StartBrowser(wstring_view link) {
  if (browserPath_.size() < 2) browserPath_ = PlvRegistryBrowser();
  std::vector<std::u16string> programs;
  if (!browserPath_.empty() && browserPath_[0] == u'/') programs.push_back(browserPath_);
  if (const char* browser = std::getenv("BROWSER"); browser && browser[0] == '/')
    programs.push_back(ks::ToUtf16(browser));
  programs.push_back(kPlvXdgOpen);
  for (const std::u16string& program : programs)
    if (ks::StartProgram({program, std::u16string(link)}) == ERROR_SUCCESS) return true;
  return false;
}

}  // namespace plover
