// The addresses the link works with: the service address of a server
// value, the root (scheme, host and port) and path of a page or site
// address, and the site address as the Webs service's answer gives it.
//
//   kssplink::ServerAddress(u"sps:8080/sites/eng")  // "http://sps:8080/sites/eng"
//   kssplink::ServerRoot(u"https://sps/sites/eng/Docs/a.3D")  // "https://sps:443"
#pragma once

#include <optional>

#include "platform/base/wstr.h"

namespace kssplink {

// The longest address the link takes (the browsers' limit); longer ones
// are refused, never cut.
inline constexpr size_t kMaxAddress = 2083;

// The value without one trailing "/".
ks::wstring WithoutTrailingSlash(ks::wstring_view value);
// A server value as an address: "http://" in front unless it names
// "http://" or "https://".
ks::wstring ServerAddress(ks::wstring_view server);
// "scheme://host:port" of an absolute address (the port the scheme's
// default when none is written); nullopt when it is not one or is too long.
std::optional<ks::wstring> ServerRoot(ks::wstring_view address);
// The path part of an absolute address ("/" at least).
ks::wstring AddressPath(ks::wstring_view address);
// The Webs service's answer as the site address, its unsafe characters
// escaped: nullopt for an empty answer, one too long, or one that names
// another scheme, host or port than the page (every later call follows it).
std::optional<ks::wstring> SiteAddress(ks::wstring_view answer, ks::wstring_view page);
// The site's name: its path with "\" for "/", its last element removed.
ks::wstring SiteName(ks::wstring_view path);

}  // namespace kssplink
