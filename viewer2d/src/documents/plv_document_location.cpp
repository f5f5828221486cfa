#include "viewer2d/src/documents/plv_document_location.h"

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/shell_folder.h"
#include "platform/base/tempfile.h"
#include "platform/base/url_cache.h"
#include "platform/base/url_crack.h"
#include "platform/com/browser_host.h"
#include "platform/ui/common_dialogs.h"
#include "viewer2d/src/control/plover_module.h"

namespace plover {

namespace {

bool PlvIsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool PlvSchemeIs(const std::u16string& scheme, std::u16string_view wanted) {
  if (scheme.size() != wanted.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    char16_t c = scheme[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != wanted[i]) return false;
  }
  return true;
}

// The file name of a path (after its last separator of either kind).
std::u16string_view PlvFileName(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

// The page URL of the browser around the site; empty when there is none.
std::u16string PlvPageUrl(IUnknown* clientSite) {
  if (!clientSite) return {};
  ks::ComPtr<IServiceProvider> services;
  if (FAILED(clientSite->QueryInterface(ks::IidOf<IServiceProvider>(), services.PutVoid())) || !services) return {};
  ks::ComPtr<IServiceProvider> top;
  if (FAILED(services->QueryService(SID_STopLevelBrowser, ks::IidOf<IServiceProvider>(), top.PutVoid())) || !top)
    return {};
  ks::ComPtr<IWebBrowserApp> browser;
  if (FAILED(top->QueryService(SID_SWebBrowserApp, ks::IidOf<IWebBrowserApp>(), browser.PutVoid())) || !browser)
    return {};
  BSTR url = nullptr;
  if (FAILED(browser->get_LocationURL(&url))) return {};
  std::u16string text(ks::WView(url));
  SysFreeString(url);
  return text;
}

}  // namespace

std::u16string PlvResolveRelative(ks::wstring_view name, IUnknown* clientSite) {
  std::u16string resolved;
  const std::u16string page = PlvPageUrl(clientSite);
  const size_t cut = page.find_last_of(u"/\\");
  if (cut != std::u16string::npos) {
    resolved = page.substr(0, cut + 1) + std::u16string(name);
  } else {
    WCHAR current[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
    if (n == 0 || n >= MAX_PATH) return {};
    resolved.assign(current, n);
    if (resolved.empty() || !PlvIsSeparator(resolved.back())) resolved += u'/';
    resolved += name;
  }
  return resolved.size() > 259 ? std::u16string() : resolved;
}

std::u16string PlvPersonalFolder() {
  WCHAR path[MAX_PATH];
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return path;
  const std::u16string working = ProcessWorkingFolder();
  if (working.size() >= 3) return working;
  const DWORD n = GetTempPathW(MAX_PATH, path);
  return n > 0 && n < MAX_PATH ? std::u16string(path, n) : std::u16string();
}

int PlvDocumentLocation::KindOfExtension(ks::wstring_view e) {
  static constexpr struct {
    const char16_t* extension;
    int kind;
  } kPlvKinds[] = {
      {u".3D", 1},    {u".3d", 1},    {u".xml", 2},  {u".XML", 2},   {u".emf", 4},  {u".EMF", 4},   {u".wmf", 4},
      {u".WMF", 4},   {u".jpg", 3},   {u".JPG", 3},  {u".jpeg", 3},  {u".JPEG", 3}, {u".gif", 3},   {u".GIF", 3},
      {u".png", 3},   {u".PNG", 3},   {u".tiff", 3}, {u".TIFF", 3},  {u".tif", 3},  {u".TIF", 3},   {u".exif", 3},
      {u".EXIF", 3},  {u".bmp", 3},   {u".BMP", 3},
  };
  for (const auto& row : kPlvKinds)
    if (e == row.extension) return row.kind;
  return 0;
}

void PlvDocumentLocation::ClearParts() {
  scheme_.clear(), host_.clear(), user_.clear(), password_.clear(), urlPath_.clear(), extra_.clear();
}

void PlvDocumentLocation::Set(ks::wstring_view name, IUnknown* clientSite) {
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  relative_ = false;
  ClearParts();
  name_ = std::u16string(name);
  if (name.size() > kMaxName || name.empty()) {
    type_ = 0;  // a name that does not fit is refused, never cut
  } else {
    Classify(name_, clientSite, true);
  }
  TakeKindAndTitle();
}

void PlvDocumentLocation::SetStorage(IStorage* storage, ks::wstring_view name) {
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  relative_ = false;
  ClearParts();
  name_ = std::u16string(name);
  type_ = name.size() > kMaxName ? 0 : 6;  // refused whole, as every other name
  ks::ComPtr<IStorage> held(storage);  // referenced before the old one is let go
  storage_ = std::move(held);
  TakeKindAndTitle();
}

void PlvDocumentLocation::Classify(const std::u16string& n, IUnknown* clientSite, bool resolve) {
  if (IsValidURL(nullptr, n.c_str(), 0) != S_OK) {
    if (PlvIsSeparator(n[0])) {
      type_ = 5;
      return;
    }
    if (!resolve) {
      type_ = 4;
      return;
    }
    relative_ = true;
    const std::u16string resolved = PlvResolveRelative(n, clientSite);
    if (resolved.empty()) {
      type_ = 0;  // too long to stand whole
      return;
    }
    name_ = resolved;
    Classify(name_, clientSite, false);
    return;
  }
  if (n.size() > 1 && n[0] == u'\\' && n[1] == u'\\') {
    // \\srv\share\dir\plan.3D: host \\srv, path \share\dir\ (both kept with their backslashes).
    const size_t serverEnd = n.find(u'\\', 2);
    const size_t last = n.rfind(u'\\');
    if (serverEnd != std::u16string::npos) {
      host_ = n.substr(0, serverEnd);
      urlPath_ = n.substr(serverEnd, last - serverEnd + 1);
    } else {
      host_ = n;
    }
    type_ = 3;
    return;
  }
  if (n[0] == u'/') {
    type_ = 2;  // an absolute POSIX path is a local path
    return;
  }
  if (CrackUrl(n)) {
    if (PlvSchemeIs(scheme_, u"file")) type_ = 2;
    else if (PlvSchemeIs(scheme_, u"https") || PlvSchemeIs(scheme_, u"http")) type_ = 1;
    else type_ = n.find(u':') != std::u16string::npos ? 2 : 0;
  } else {
    type_ = n.find(u':') != std::u16string::npos ? 2 : 0;
  }
}

bool PlvDocumentLocation::CrackUrl(const std::u16string& n) {
  ClearParts();
  WCHAR scheme[256], host[256], user[256], password[256], path[2049], extra[256];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszScheme = scheme, c.dwSchemeLength = 256;
  c.lpszHostName = host, c.dwHostNameLength = 256;
  c.lpszUserName = user, c.dwUserNameLength = 256;
  c.lpszPassword = password, c.dwPasswordLength = 256;
  c.lpszUrlPath = path, c.dwUrlPathLength = 2049;
  c.lpszExtraInfo = extra, c.dwExtraInfoLength = 256;
  if (!InternetCrackUrlW(n.c_str(), 0, ICU_DECODE, &c)) return false;
  scheme_ = scheme, host_ = host, user_ = user, password_ = password, urlPath_ = path, extra_ = extra;
  return true;
}

void PlvDocumentLocation::TakeKindAndTitle() {
  // A URL is split by its path, every other name by itself.
  const std::u16string_view source = type_ == 1 ? std::u16string_view(urlPath_) : std::u16string_view(name_);
  const std::u16string_view file = PlvFileName(source);
  const size_t dot = file.rfind(u'.');
  const std::u16string_view extension = dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot);
  title_ = std::u16string(dot == std::u16string_view::npos ? file : file.substr(0, dot));
  kind_ = type_ == 0 || type_ == 5 ? 0 : KindOfExtension(extension);
}

bool PlvDocumentLocation::AskSaveFile(ks::wstring_view proposed) {
  std::u16string folder = PlvPersonalFolder();
  if (folder.empty()) return false;
  if (!PlvIsSeparator(folder.back())) folder += u'/';
  folder += u"My.3D";
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(folder.c_str(), nullptr))
    return false;
  const std::u16string start = std::u16string(proposed) + u".3D";
  if (start.size() >= MAX_PATH) return false;
  WCHAR file[MAX_PATH];
  start.copy(file, start.size());
  file[start.size()] = 0;
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = u"3D Files (*.3D)\0*.3D\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = u"Kestrane Save As ...";
  ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_NODEREFERENCELINKS | OFN_OVERWRITEPROMPT;
  if (!GetSaveFileNameW(&ofn)) return false;
  Set(file, nullptr);
  return true;
}

}  // namespace plover
