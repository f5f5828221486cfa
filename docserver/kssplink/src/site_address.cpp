/*
 * Breaks addresses into scheme, host, port and path and builds from them the forms the link calls
 * and compares. ServerRoot, AddressPath and SiteAddress read an address through one cracking step,
 * so an address it refuses gives them no root, the path "/" or no site. SiteAddress escapes the
 * service's answer first and then holds its root against the page's, which keeps an answer naming
 * another server from being followed.
 */
#include "docserver/kssplink/src/site_address.h"

#include <cwctype>
#include <vector>

#include "platform/base/url_canonical.h"
#include "platform/base/url_crack.h"

namespace kssplink {

namespace {

bool Contains(ks::wstring_view text, ks::wstring_view part) { return text.find(part) != ks::wstring_view::npos; }

// The scheme, host, port and path of an absolute address.
struct Parts {
  ks::wstring scheme, host, path;
  INTERNET_PORT port = 0;
};

// Scheme and host are lowered so that two roots compare without regard to case, while the path
// keeps its case. The parts are copied out because the cracked pointers lead into a local string.
std::optional<Parts> Crack(ks::wstring_view address) {
  if (address.empty() || address.size() > kMaxAddress) return std::nullopt;
  const ks::wstring text(address);
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.dwSchemeLength = c.dwHostNameLength = c.dwUrlPathLength = 1;  // pointed at inside the text
  if (!InternetCrackUrlW(text.c_str(), 0, 0, &c) || c.dwHostNameLength == 0) return std::nullopt;
  Parts p;
  p.scheme.assign(c.lpszScheme, c.dwSchemeLength);
  for (auto& ch : p.scheme) ch = static_cast<char16_t>(std::towlower(ch));
  p.host.assign(c.lpszHostName, c.dwHostNameLength);
  for (auto& ch : p.host) ch = static_cast<char16_t>(std::towlower(ch));
  p.path = c.dwUrlPathLength ? ks::wstring(c.lpszUrlPath, c.dwUrlPathLength) : ks::wstring(u"/");
  p.port = c.nPort;
  return p;
}

ks::wstring RootOf(const Parts& p) { return p.scheme + u"://" + p.host + u":" + ks::ToUtf16(std::to_string(p.port)); }

}  // namespace

ks::wstring WithoutTrailingSlash(ks::wstring_view value) {
  if (!value.empty() && value.back() == u'/') value.remove_suffix(1);
  return ks::wstring(value);
}

ks::wstring ServerAddress(ks::wstring_view server) {
  if (Contains(server, u"http://") || Contains(server, u"https://")) return ks::wstring(server);
  return u"http://" + ks::wstring(server);
}

std::optional<ks::wstring> ServerRoot(ks::wstring_view address) {
  const std::optional<Parts> p = Crack(address);
  if (!p) return std::nullopt;
  return RootOf(*p);
}

ks::wstring AddressPath(ks::wstring_view address) {
  const std::optional<Parts> p = Crack(address);
  return p ? p->path : ks::wstring(u"/");
}

std::optional<ks::wstring> SiteAddress(ks::wstring_view answer, ks::wstring_view page) {
  if (answer.empty() || answer.size() > kMaxAddress) return std::nullopt;
  const ks::wstring text(answer);
  // One more than the longest address, for the terminating null; an answer that outgrows this once
  // escaped makes the call fail and is refused.
  std::vector<WCHAR> buffer(kMaxAddress + 1);
  DWORD length = static_cast<DWORD>(buffer.size());
  if (!InternetCanonicalizeUrlW(text.c_str(), buffer.data(), &length, ICU_BROWSER_MODE)) return std::nullopt;
  ks::wstring site = WithoutTrailingSlash(ks::wstring_view(buffer.data(), length));
  const std::optional<Parts> mine = Crack(site);
  const std::optional<Parts> pages = Crack(page);
  if (!mine || !pages || RootOf(*mine) != RootOf(*pages)) return std::nullopt;
  return site;
}

// "/sites/eng" becomes "\sites\eng" and then "\sites"; "/sites" leaves an empty name, and text
// without a separator stays whole.
ks::wstring SiteName(ks::wstring_view path) {
  ks::wstring name(path);
  for (auto& ch : name)
    if (ch == u'/') ch = u'\\';
  const size_t cut = name.rfind(u'\\');
  if (cut != ks::wstring::npos) name.resize(cut);
  return name;
}

}  // namespace kssplink
