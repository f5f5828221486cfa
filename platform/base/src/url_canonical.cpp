#include "platform/base/url_canonical.h"

#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/src/percent_decoding.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks::url_canonical_detail {

namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsSchemeChar(char16_t c) {
  return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}
bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
bool IsBlankOrControl(char16_t c) { return c <= 0x20; }

bool IsUnsafe(char16_t c) {
  if (c <= 0x20 || c >= 0x7F) return true;
  for (char16_t u : std::u16string_view(u"\"<>\\^`{|}"))
    if (c == u) return true;
  return false;
}

void AppendEscape(std::u16string& out, unsigned char byte) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// `text` with its unsafe characters escaped and lone '%' signs made "%25".
std::u16string Escaped(std::u16string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'%') {
      if (i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) out += c;
      else AppendEscape(out, '%');
    } else if (IsUnsafe(c)) {
      // One code point's UTF-8 bytes (a surrogate pair read together).
      size_t take = 1;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) take = 2;
      for (unsigned char byte : ks::ToUtf8(text.substr(i, take))) AppendEscape(out, byte);
      i += take - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// RFC 3986's removal of dot segments from an absolute or relative path.
std::u16string WithoutDotSegments(std::u16string_view path) {
  const bool absolute = !path.empty() && path[0] == u'/';
  std::vector<std::u16string_view> kept;
  size_t at = absolute ? 1 : 0;
  bool endsInFolder = false;
  while (at <= path.size()) {
    size_t end = path.find(u'/', at);
    if (end == std::u16string_view::npos) end = path.size();
    const std::u16string_view segment = path.substr(at, end - at);
    const bool last = end == path.size();
    if (segment == u".") {
      endsInFolder = last;
    } else if (segment == u"..") {
      if (!kept.empty()) kept.pop_back();
      endsInFolder = last;
    } else {
      kept.push_back(segment);
      endsInFolder = false;
    }
    at = end + 1;
  }
  std::u16string out = absolute ? u"/" : u"";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += u'/';
    out += kept[i];
  }
  if (endsInFolder && !kept.empty() && !kept.back().empty()) out += u'/';
  return out;
}

// The canonical form of `url`; false (with the reason) when it has none.
bool Canonical(std::u16string_view url, bool browserMode, std::u16string& out, DWORD& error) {
  while (!url.empty() && IsBlankOrControl(url.front())) url.remove_prefix(1);
  const size_t queryAt = url.find_first_of(u"?#");
  if (!browserMode || queryAt == std::u16string_view::npos)
    while (!url.empty() && IsBlankOrControl(url.back())) url.remove_suffix(1);
  size_t colon = 0;
  while (colon < url.size() && IsSchemeChar(url[colon])) ++colon;
  if (url.empty() || !IsLetter(url[0]) || colon < 2 || colon >= url.size() || url[colon] != u':') {
    error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return false;
  }
  std::u16string scheme;
  for (char16_t c : url.substr(0, colon)) scheme += Lower(c);
  out = scheme + u":";
  std::u16string_view rest = url.substr(colon + 1);
  const size_t tailAt = rest.find_first_of(u"?#");
  const std::u16string_view tail = tailAt == std::u16string_view::npos ? std::u16string_view() : rest.substr(tailAt);
  rest = rest.substr(0, tailAt == std::u16string_view::npos ? rest.size() : tailAt);
  std::u16string path(rest);
  if (rest.substr(0, 2) == u"//") {
    rest.remove_prefix(2);
    size_t end = rest.find_first_of(u"/\\");
    if (end == std::u16string_view::npos) end = rest.size();
    const std::u16string_view authority = rest.substr(0, end);
    const size_t at = authority.rfind(u'@');
    const size_t hostAt = at == std::u16string_view::npos ? 0 : at + 1;
    out += u"//";
    out += Escaped(authority.substr(0, hostAt));
    std::u16string host;
    for (char16_t c : authority.substr(hostAt)) host += Lower(c);
    out += Escaped(host);
    path.assign(rest.substr(end));
    for (char16_t& c : path)
      if (c == u'\\') c = u'/';
    if (path.empty() && (scheme == u"http" || scheme == u"https" || scheme == u"ftp")) path = u"/";
  }
  out += Escaped(WithoutDotSegments(path));
  out += browserMode ? std::u16string(tail) : Escaped(tail);
  return true;
}

}  // namespace

BOOL Canonicalize(LPCWSTR url, LPWSTR buffer, DWORD* length, DWORD flags) {
  if (!url || !buffer || !length || (flags & ~(ICU_BROWSER_MODE | ICU_DECODE)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string canonical;
  DWORD error = ERROR_SUCCESS;
  if (!Canonical(ks::WView(url), (flags & ICU_BROWSER_MODE) != 0, canonical, error)) {
    SetLastError(error);
    return FALSE;
  }
  if (flags & ICU_DECODE) canonical = ks::percent_decoding::Decoded(canonical);
  if (canonical.size() + 1 > *length) {
    *length = static_cast<DWORD>(canonical.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  canonical.copy(buffer, canonical.size());
  buffer[canonical.size()] = 0;
  *length = static_cast<DWORD>(canonical.size());
  return TRUE;
}

}  // namespace ks::url_canonical_detail

BOOL InternetCanonicalizeUrlW(LPCWSTR url, LPWSTR buffer, DWORD* length, DWORD flags) {
  return ks::url_canonical_detail::Canonicalize(url, buffer, length, flags);
}
