#include "platform/base/url_crack.h"

#include <string>
#include <string_view>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks::url_crack_detail {

namespace {

bool IsSchemeStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsSchemeChar(char16_t c) {
  return IsSchemeStart(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// Reads one code point of UTF-8 at bytes[i]; -1 when the bytes there are
// not a complete, shortest, non-surrogate sequence.
long NextCodePoint(const std::string& bytes, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  long cp = 0;
  if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07;
  else return -1;
  if (i + static_cast<size_t>(extra) >= bytes.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr long kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Percent escapes into UTF-8 bytes read as text; false for an escaped NUL
// or a result that is not UTF-8.
bool Decode(std::u16string_view part, std::u16string& out) {
  if (part.find(u'%') == std::u16string_view::npos) {
    out.assign(part);
    return true;
  }
  // The part as UTF-8, each valid escape replaced by its byte.
  std::string bytes;
  size_t run = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] != u'%' || i + 2 >= part.size() || HexValue(part[i + 1]) < 0 || HexValue(part[i + 2]) < 0) continue;
    bytes += ks::ToUtf8(part.substr(run, i - run));
    const char byte = static_cast<char>(HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]));
    if (byte == '\0') return false;
    bytes.push_back(byte);
    i += 2;
    run = i + 1;
  }
  bytes += ks::ToUtf8(part.substr(run));
  out.clear();
  for (size_t i = 0; i < bytes.size();) {
    const long cp = NextCodePoint(bytes, i);
    if (cp < 0) return false;
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return true;
}

struct Parts {
  std::u16string_view scheme, user, password, host, port, path, extra;
};

// RFC 3986's split; false when there is no scheme.
bool Split(std::u16string_view url, Parts& p) {
  size_t colon = 0;
  while (colon < url.size() && IsSchemeChar(url[colon])) ++colon;
  if (colon < 2 || colon >= url.size() || url[colon] != u':' || !IsSchemeStart(url[0])) return false;
  p.scheme = url.substr(0, colon);
  std::u16string_view rest = url.substr(colon + 1);
  const size_t extraAt = rest.find_first_of(u"?#");
  if (extraAt != std::u16string_view::npos) {
    p.extra = rest.substr(extraAt);
    rest = rest.substr(0, extraAt);
  }
  if (rest.substr(0, 2) == u"//") {
    rest.remove_prefix(2);
    const size_t slash = rest.find(u'/');
    std::u16string_view authority = rest.substr(0, slash);
    p.path = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash);
    const size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos) {
      const std::u16string_view info = authority.substr(0, at);
      const size_t sep = info.find(u':');
      p.user = info.substr(0, sep);
      if (sep != std::u16string_view::npos) p.password = info.substr(sep + 1);
      authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host keeps its colons.
    size_t portAt = authority.rfind(u':');
    const size_t bracket = authority.rfind(u']');
    if (portAt != std::u16string_view::npos && (bracket == std::u16string_view::npos || portAt > bracket)) {
      p.port = authority.substr(portAt + 1);
      authority = authority.substr(0, portAt);
    }
    p.host = authority;
  } else {
    p.path = rest;
  }
  return true;
}

INTERNET_SCHEME SchemeNumber(std::u16string_view scheme) {
  struct Row {
    const char16_t* name;
    INTERNET_SCHEME number;
  };
  static constexpr Row kRows[] = {{u"ftp", INTERNET_SCHEME_FTP},     {u"gopher", INTERNET_SCHEME_GOPHER},
                                  {u"http", INTERNET_SCHEME_HTTP},   {u"https", INTERNET_SCHEME_HTTPS},
                                  {u"file", INTERNET_SCHEME_FILE},   {u"news", INTERNET_SCHEME_NEWS},
                                  {u"mailto", INTERNET_SCHEME_MAILTO}};
  for (const Row& r : kRows)
    if (EqualsNoCase(scheme, r.name)) return r.number;
  return INTERNET_SCHEME_UNKNOWN;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Hands one part out as the header describes; false when it does not fit.
bool GivePart(std::u16string_view raw, const std::u16string& decoded, bool decode, LPWSTR& buffer, DWORD& length) {
  if (length == 0) return true;
  if (!buffer) {
    buffer = const_cast<LPWSTR>(raw.data());
    length = static_cast<DWORD>(raw.size());
    return true;
  }
  const std::u16string_view text = decode ? std::u16string_view(decoded) : raw;
  if (text.size() + 1 > length) {
    length = static_cast<DWORD>(text.size() + 1);
    return false;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  length = static_cast<DWORD>(text.size());
  return true;
}

}  // namespace

}  // namespace ks::url_crack_detail

BOOL InternetCrackUrlW(LPCWSTR url, DWORD length, DWORD flags, URL_COMPONENTSW* c) {
  namespace ucd = ks::url_crack_detail;
  if (!url || !c || c->dwStructSize != sizeof(URL_COMPONENTSW) || (flags & ~ICU_DECODE))
    return ucd::Fail(ERROR_INVALID_PARAMETER);
  const std::u16string_view text = length ? std::u16string_view(url, length) : std::u16string_view(ks::WView(url));
  ucd::Parts p;
  if (!ucd::Split(text, p)) return ucd::Fail(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
  const INTERNET_SCHEME scheme = ucd::SchemeNumber(p.scheme);
  INTERNET_PORT port = 0;
  if (!p.port.empty()) {
    unsigned long value = 0;
    for (char16_t ch : p.port) {
      if (ch < u'0' || ch > u'9') return ucd::Fail(ERROR_INTERNET_INVALID_URL);
      value = value * 10 + static_cast<unsigned long>(ch - u'0');
      if (value > 65535) return ucd::Fail(ERROR_INTERNET_INVALID_URL);
    }
    port = static_cast<INTERNET_PORT>(value);
  } else {
    port = scheme == INTERNET_SCHEME_HTTP ? 80 : scheme == INTERNET_SCHEME_HTTPS ? 443 : scheme == INTERNET_SCHEME_FTP ? 21 : 0;
  }
  const bool decode = (flags & ICU_DECODE) != 0;
  std::u16string user, password, host, path, extra;
  if (decode && (!ucd::Decode(p.user, user) || !ucd::Decode(p.password, password) || !ucd::Decode(p.host, host) ||
                 !ucd::Decode(p.path, path) || !ucd::Decode(p.extra, extra)))
    return ucd::Fail(ERROR_INTERNET_INVALID_URL);
  const std::u16string scheme_text(p.scheme);
  bool fits = ucd::GivePart(p.scheme, scheme_text, false, c->lpszScheme, c->dwSchemeLength);
  fits = ucd::GivePart(p.host, host, decode, c->lpszHostName, c->dwHostNameLength) && fits;
  fits = ucd::GivePart(p.user, user, decode, c->lpszUserName, c->dwUserNameLength) && fits;
  fits = ucd::GivePart(p.password, password, decode, c->lpszPassword, c->dwPasswordLength) && fits;
  fits = ucd::GivePart(p.path, path, decode, c->lpszUrlPath, c->dwUrlPathLength) && fits;
  fits = ucd::GivePart(p.extra, extra, decode, c->lpszExtraInfo, c->dwExtraInfoLength) && fits;
  c->nScheme = scheme;
  c->nPort = port;
  if (!fits) return ucd::Fail(ERROR_INSUFFICIENT_BUFFER);
  return TRUE;
}
