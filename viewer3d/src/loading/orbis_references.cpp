/*
 * Classifies document references by their text alone, with the system's URL test as the one
 * outside call. The functions keep no state and open nothing; IsRemoteReference is the one that
 * may change its argument, so a caller should go on with the string it leaves behind.
 */
#include "viewer3d/src/loading/orbis_references.h"

#include "platform/base/url_cache.h"

namespace orbis3d {

namespace {

WCHAR ReferencesUpper(WCHAR c) { return c >= u'a' && c <= u'z' ? WCHAR(c - u'a' + u'A') : c; }

bool ReferencesStartsWith(ks::wstring_view text, ks::wstring_view prefix) {
  // substr clamps the length, so a text shorter than the prefix simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool ReferencesUrlAccepted(ks::wstring_view path) {
  // IsValidURL needs a terminated string, which a view does not promise.
  const ks::wstring text(path);
  return !text.empty() && IsValidURL(nullptr, text.c_str(), 0) == S_OK;
}

}  // namespace

int DocumentKind(ks::wstring_view path) {
  const size_t dot = path.rfind(u'.');
  if (dot == ks::wstring_view::npos || dot == 0) return kOrbisOtherDocument;
  ks::wstring extension;
  // The extension runs to the end of the path, so a dot in a folder name, as in "v1.3D/readme",
  // gives ".3D/README" and kind 0.
  for (WCHAR c : path.substr(dot)) extension.push_back(ReferencesUpper(c));
  if (extension == u".XML") return kOrbisSceneDocument;
  if (extension == u".3D") return kOrbisPackageDocument;
  return kOrbisOtherDocument;
}

bool IsRelativeReference(ks::wstring_view path, bool hasStorage) {
  if (hasStorage) return false;
  if (ReferencesStartsWith(path, u"\\\\") || ReferencesStartsWith(path, u"/")) return false;
  if (path.size() >= 2 && path[1] == u':') return false;
  return !ReferencesUrlAccepted(path) || path.find(u':') == ks::wstring_view::npos;
}

bool IsRemoteReference(ks::wstring& path) {
  if (ReferencesUrlAccepted(path)) {
    if (ReferencesStartsWith(path, u"\\\\") || ReferencesStartsWith(path, u"/")) return true;
    if (path.find(u':') == ks::wstring::npos) return false;
    if (!ReferencesStartsWith(path, u"file")) return true;
    if (path.size() > 4 && path[4] == u':') return true;
  }
  if (ReferencesStartsWith(path, u"file:///")) {
    path.erase(0, 8);
  } else if (ReferencesStartsWith(path, u"file://")) {
    path.erase(0, 7);
  }
  return false;
}

bool IsPackageLocalReference(ks::wstring_view path) {
  if (path.empty() || path[0] == u'/' || path[0] == u'\\') return false;
  if (path.find(u':') != ks::wstring_view::npos) return false;  // drive, scheme or stream
  size_t start = 0;
  // The bound includes size() so that a trailing separator yields one last empty part: "a/" is
  // refused, while "a/b" ends the loop with start at 4.
  while (start <= path.size()) {
    size_t end = path.find_first_of(u"/\\", start);
    if (end == ks::wstring_view::npos) end = path.size();
    const ks::wstring_view part = path.substr(start, end - start);
    if (part.empty() || part == u"." || part == u"..") return false;
    start = end + 1;
  }
  return true;
}

// The result points into the caller's text and must not outlive it; a path ending in a separator
// gives an empty view.
ks::wstring_view FileNamePart(ks::wstring_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == ks::wstring_view::npos ? path : path.substr(cut + 1);
}

}  // namespace orbis3d
