/*
 * Turns the name in a hyperlink into a full target and decides whether that target may be started.
 * HyperlinkTarget tries the readings in order: a valid URL, a web address lacking its scheme, then
 * a relative name. MayLaunch judges the finished target by its scheme, or as an existing .3D file,
 * and refuses the rest.
 */
#include "viewer3d/src/periphery/orbis_hyperlink_target.h"

#include "platform/base/file.h"
#include "platform/base/url_cache.h"

namespace orbis3d {

namespace {

bool IsHostChar(WCHAR c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
}

bool IsLetters(ks::wstring_view text) {
  for (const WCHAR c : text)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  return !text.empty();
}

// A host name of two labels or more whose last label is letters only.
bool IsDottedHost(ks::wstring_view host) {
  const size_t lastDot = host.rfind(u'.');
  // The last label needs two letters or more and nothing else: "gear.3D" fails on its digit.
  if (lastDot == ks::wstring_view::npos || !IsLetters(host.substr(lastDot + 1)) || host.size() - lastDot - 1 < 2)
    return false;
  // Starts true so that a leading dot fails like a doubled one: ".com" and "a..com" are both
  // refused.
  bool labelEmpty = true;
  for (const WCHAR c : host.substr(0, lastDot + 1)) {
    if (c == u'.') {
      if (labelEmpty) return false;
      labelEmpty = true;
    } else if (IsHostChar(c)) {
      labelEmpty = false;
    } else {
      return false;
    }
  }
  return true;
}

// "www.h.com..." or "h.com/...": a web address written without its scheme
// ("gear.3D" and "parts/b.3D" are file names).
bool LooksLikeWebAddress(ks::wstring_view name) {
  const size_t end = name.find_first_of(u"/?#:");
  const ks::wstring_view host = name.substr(0, end);
  if (!IsDottedHost(host)) return false;
  return host.substr(0, 4) == u"www." || (end != ks::wstring_view::npos && name[end] == u'/');
}

// `text` up to and with its last "/" or "\"; empty without one.
ks::wstring FolderOf(const ks::wstring& text) {
  const size_t slash = text.find_last_of(u"/\\");
  return slash == ks::wstring::npos ? ks::wstring() : text.substr(0, slash + 1);
}

bool IsSchemeOf(const ks::wstring& lower, ks::wstring_view scheme) { return lower.starts_with(scheme); }

}  // namespace

ks::wstring HyperlinkTarget(const ks::wstring& name, const ks::wstring& rootPath, const ks::wstring& pageUrl) {
  if (IsValidURL(nullptr, name.c_str(), 0) == S_OK) return name;
  if (LooksLikeWebAddress(name)) return u"http://" + name;
  ks::wstring target = name;
  if (!rootPath.empty()) target = FolderOf(rootPath) + name;
  if (!pageUrl.empty()) target = FolderOf(pageUrl) + name;
  return target;
}

bool MayLaunch(const ks::wstring& target) {
  const ks::wstring lower = ks::WToLower(target);
  if (IsSchemeOf(lower, u"http://") || IsSchemeOf(lower, u"https://") || IsSchemeOf(lower, u"ftp://") ||
      IsSchemeOf(lower, u"mailto:"))
    return true;
  // The target is in lower case here, so ".3D" passes too; it has to be the very end of the text.
  if (!lower.ends_with(u".3d")) return false;
  WCHAR local[4096] = {};
  if (FAILED(ks::UrlCacheLocalName(target.c_str(), local, 4096))) return false;
  // A directory whose name ends in .3d is no document.
  const DWORD attributes = GetFileAttributesW(local);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace orbis3d
