#include "utility/vel_load_info.h"

#include <algorithm>

#include "platform/base/file.h"

namespace {

bool IsSlash(WCHAR c) { return c == u'/' || c == u'\\'; }
bool IsAlpha(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The scheme of "scheme:rest" (letters, digits, + . -, starting with a
// letter); empty when there is none.
ks::wstring SchemeOf(ks::wstring_view text) {
  if (text.empty() || !IsAlpha(text[0])) return {};
  for (size_t i = 1; i < text.size(); ++i) {
    const WCHAR c = text[i];
    if (c == u':') return ks::wstring(text.substr(0, i));
    if (!IsAlpha(c) && !IsDigit(c) && c != u'+' && c != u'-' && c != u'.') return {};
  }
  return {};
}

// A URL in the suite's sense: a scheme (a drive letter counts, as "C:\...")
// or a UNC name. An absolute POSIX path is taken as a local path too.
bool IsValidUrl(ks::wstring_view text) {
  if (text.size() >= 2 && text[0] == u'\\' && text[1] == u'\\') return true;
  if (!text.empty() && text[0] == u'/') return true;
  return !SchemeOf(text).empty();
}

bool IsPosixAbsolute(ks::wstring_view text) { return !text.empty() && text[0] == u'/'; }

int HexValue(WCHAR c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// %XX escapes decoded as UTF-8 bytes; a broken escape stays as written.
ks::wstring Unescape(ks::wstring_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += ks::ToUtf8(text.substr(i, 1));
    }
  }
  return ks::ToUtf16(bytes);
}

ks::wstring Cut(ks::wstring text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

bool EqualsNoCase(ks::wstring_view a, ks::wstring_view b) { return ks::WCompareNoCase(a, b) == 0; }

}  // namespace

void VelLoadInfo::Clear() {
  fileType_ = -1;
  kind_ = -1;
  source_.clear();
  given_.clear();
  location_.clear();
  title_.clear();
  scheme_.clear();
  host_.clear();
  user_.clear();
  password_.clear();
  urlPath_.clear();
  extra_.clear();
  relative_ = false;
}

void VelLoadInfo::SetSource(const WCHAR* text, IUnknown* clientSite) {
  Clear();
  source_ = given_ = ks::wstring(ks::WView(text));
  Classify(clientSite, true);
  DeriveTitle();
}

bool VelLoadInfo::IsHostedInBrowser(IUnknown* clientSite) {
  if (!clientSite) return false;
  ks::ComPtr<IVelHostPageUrl> page;
  return SUCCEEDED(clientSite->QueryInterface(ks::IidOf<IVelHostPageUrl>(), page.PutVoid())) && page;
}

void VelLoadInfo::Classify(IUnknown* clientSite, bool mayResolve) {
  if (!IsValidUrl(source_)) {
    if (!source_.empty() && IsSlash(source_[0])) {
      kind_ = 5;
      location_ = source_;
      return;
    }
    relative_ = true;
    source_ = Unescape(Resolve(source_, clientSite));
    if (mayResolve) {
      Classify(clientSite, false);
      return;
    }
    kind_ = 4;
    location_ = source_;
    return;
  }
  if (source_.size() >= 2 && source_[0] == u'\\' && source_[1] == u'\\') {
    kind_ = 3;
    SplitUnc();
    location_ = source_;
    return;
  }
  if (IsPosixAbsolute(source_)) {
    kind_ = 2;
    location_ = source_;
    return;
  }
  CrackUrl();
  location_ = source_;
  if (EqualsNoCase(scheme_, u"file")) {
    kind_ = 1;
    location_ = Cut(Unescape(source_), kPathLength);
  } else if (EqualsNoCase(scheme_, u"https") || EqualsNoCase(scheme_, u"http") || EqualsNoCase(scheme_, u"mk") ||
             EqualsNoCase(scheme_, u"res") || EqualsNoCase(scheme_, u"ftp")) {
    kind_ = 1;
  } else if (EqualsNoCase(scheme_, u"embed")) {
    kind_ = 6;
  } else if (source_.find(u':') != ks::wstring::npos) {
    kind_ = 2;
  } else {
    kind_ = 0;
    location_.clear();
  }
}

void VelLoadInfo::CrackUrl() {
  const ks::wstring scheme = SchemeOf(source_);
  scheme_ = Cut(scheme, kPartLength);
  ks::wstring_view rest = ks::wstring_view(source_).substr(scheme.size() + 1);
  const size_t extraAt = rest.find_first_of(u"?#");
  if (extraAt != ks::wstring_view::npos) {
    extra_ = Cut(ks::wstring(rest.substr(extraAt)), kPartLength);
    rest = rest.substr(0, extraAt);
  }
  if (rest.size() >= 2 && rest[0] == u'/' && rest[1] == u'/') {
    rest.remove_prefix(2);
    const size_t pathAt = rest.find(u'/');
    ks::wstring_view authority = rest.substr(0, pathAt);
    rest = pathAt == ks::wstring_view::npos ? ks::wstring_view() : rest.substr(pathAt);
    const size_t at = authority.rfind(u'@');
    if (at != ks::wstring_view::npos) {
      const ks::wstring_view credentials = authority.substr(0, at);
      const size_t colon = credentials.find(u':');
      user_ = Cut(Unescape(credentials.substr(0, colon)), kPartLength);
      if (colon != ks::wstring_view::npos) password_ = Cut(Unescape(credentials.substr(colon + 1)), kPartLength);
      authority = authority.substr(at + 1);
    }
    const size_t port = authority.rfind(u':');
    host_ = Cut(Unescape(authority.substr(0, port)), kPartLength);
  }
  urlPath_ = Cut(Unescape(rest), kPathLength);
}

void VelLoadInfo::SplitUnc() {
  // "\\server\share\dir\a.3D": host "\\server", path "\share\dir".
  const size_t serverEnd = source_.find(u'\\', 2);
  host_ = Cut(source_.substr(0, serverEnd), kPartLength);
  if (serverEnd == ks::wstring::npos) return;
  const size_t last = source_.rfind(u'\\');
  if (last > serverEnd) urlPath_ = Cut(source_.substr(serverEnd, last - serverEnd), kPathLength);
}

ks::wstring VelLoadInfo::Resolve(const ks::wstring& name, IUnknown* clientSite) const {
  if ((name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\') || (name.size() >= 2 && name[1] == u':') ||
      (!IsValidUrl(name) && name.find(u':') != ks::wstring::npos))
    return name;
  if (IsHostedInBrowser(clientSite)) {
    ks::ComPtr<IVelHostPageUrl> page;
    clientSite->QueryInterface(ks::IidOf<IVelHostPageUrl>(), page.PutVoid());
    ks::Bstr url;
    if (SUCCEEDED(page->GetPageUrl(url.Out())) && !url.IsNull()) {
      const ks::wstring base = url.Str();
      const size_t cut = base.find_last_of(u"/\\");
      return (cut == ks::wstring::npos ? ks::wstring() : base.substr(0, cut + 1)) + name;
    }
  }
  WCHAR folder[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH - 1, folder);
  if (n == 0 || n >= MAX_PATH - 1) return name;
  const ks::wstring current(folder, n);
  // A POSIX folder takes the POSIX separator; the file layer reads both.
  const WCHAR separator = IsPosixAbsolute(current) ? u'/' : u'\\';
  if (!current.empty() && IsSlash(current.back())) return current + name;
  return current + separator + name;
}

void VelLoadInfo::DeriveTitle() {
  ks::wstring_view path;
  if (kind_ == 1) path = urlPath_;
  else if (kind_ == 2 || kind_ == 3 || kind_ == 4) path = source_;
  if (path.empty()) {
    fileType_ = 0;
    return;
  }
  const size_t slash = path.find_last_of(u"/\\");
  ks::wstring_view name = slash == ks::wstring_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  const ks::wstring_view extension = dot == ks::wstring_view::npos ? ks::wstring_view() : name.substr(dot);
  title_ = ks::wstring(dot == ks::wstring_view::npos ? name : name.substr(0, dot));
  fileType_ = FileTypeOf(extension);
}

LONG VelLoadInfo::FileTypeOf(ks::wstring_view name) {
  const size_t dot = name.rfind(u'.');
  if (dot == ks::wstring_view::npos) return 0;
  const ks::wstring_view ext = name.substr(dot);
  struct Entry {
    const char16_t* lower;
    const char16_t* upper;
    LONG type;
  };
  static constexpr Entry kTypes[] = {
      {u".3d", u".3D", 1},     {u".xml", u".XML", 2},   {u".jpg", u".JPG", 3},  {u".jpeg", u".JPEG", 3},
      {u".gif", u".GIF", 3},   {u".png", u".PNG", 3},   {u".tiff", u".TIFF", 3}, {u".tif", u".TIF", 3},
      {u".exif", u".EXIF", 3}, {u".bmp", u".BMP", 3},   {u".emf", u".EMF", 4},  {u".wmf", u".WMF", 4},
  };
  for (const Entry& e : kTypes)
    if (ext == e.lower || ext == e.upper) return e.type;
  return 0;
}
