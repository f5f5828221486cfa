#include "platform/base/url_cache.h"

#include "platform/base/wstr.h"

namespace {

bool UrlCacheIsLetter(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The length of a leading "scheme:" (two letters or more, so "C:" stays a
// drive), 0 when there is none.
size_t UrlCacheSchemeLength(ks::wstring_view url) {
  size_t i = 0;
  while (i < url.size() && (UrlCacheIsLetter(url[i]) || (i > 0 && (url[i] == u'+' || url[i] == u'-' ||
                                                                     url[i] == u'.' || (url[i] >= u'0' && url[i] <= u'9')))))
    ++i;
  return i >= 2 && i < url.size() && url[i] == u':' ? i + 1 : 0;
}

bool UrlCacheIsDrivePath(ks::wstring_view url) {
  return url.size() >= 3 && UrlCacheIsLetter(url[0]) && url[1] == u':' && (url[2] == u'\\' || url[2] == u'/');
}

bool UrlCacheIsLocalPath(ks::wstring_view url) {
  return UrlCacheIsDrivePath(url) || (url.size() >= 3 && url[0] == u'\\' && url[1] == u'\\') ||
         (!url.empty() && url[0] == u'/');
}

// The local file `url` names: a local path as it is, a "file:" URL as its
// path; false for every other scheme.
bool UrlCacheLocalView(const WCHAR* url, ks::wstring_view& name) {
  ks::wstring_view text(url);
  if (!UrlCacheIsLocalPath(text)) {
    const size_t scheme = UrlCacheSchemeLength(text);
    if (scheme != 5 || (text.substr(0, 5) != u"file:" && text.substr(0, 5) != u"FILE:")) return false;
    text.remove_prefix(5);
    // "file:///p" and "file://p" name p; a POSIX path keeps its own slash.
    if (text.substr(0, 2) == u"//") text.remove_prefix(2);
    if (text.size() >= 3 && text[0] == u'/' && UrlCacheIsDrivePath(text.substr(1))) text.remove_prefix(1);
    if (text.empty()) return false;
  }
  name = text;
  return true;
}

void UrlCacheCopy(ks::wstring_view name, WCHAR* fileName) {
  name.copy(fileName, name.size());
  fileName[name.size()] = 0;
}

}  // namespace

HRESULT IsValidURL(void*, const WCHAR* url, DWORD) {
  if (!url || !*url) return E_INVALIDARG;
  const ks::wstring_view text(url);
  return UrlCacheIsLocalPath(text) || UrlCacheSchemeLength(text) ? S_OK : S_FALSE;
}

HRESULT ks::UrlCacheLocalName(const WCHAR* url, WCHAR* fileName, DWORD size) {
  if (!url || !fileName || size == 0) return E_INVALIDARG;
  ks::wstring_view name;
  if (!UrlCacheLocalView(url, name)) return INET_E_DOWNLOAD_FAILURE;
  if (name.size() >= size) return E_OUTOFMEMORY;
  UrlCacheCopy(name, fileName);
  return S_OK;
}
