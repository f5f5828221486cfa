// URLs as a browser reads the links of a page: a reference resolved
// against the document's URL, the percent-encoding of what a URL may not
// hold, file URLs of local paths and back, and form data.
//
//   ResolveReference(u"file:///data/pages/a.xml", u"../img/b c.jpg")   // "file:///data/img/b%20c.jpg"
//   ResolveReference(u"file:///data/a.xml", u"KSPro:GoHelp General")    // as written: an opaque scheme
#pragma once

#include <string>
#include <string_view>

namespace ks::web {

// The scheme of `url` in lower case ("http"), empty when it has none (a
// drive letter is no scheme).
std::u16string SchemeOf(std::u16string_view url);
// http, https, file and ftp: URLs with an authority and a path that a
// reference resolves into; every other scheme is opaque and taken as written.
bool IsHierarchicalScheme(std::u16string_view scheme);

// `href` resolved against `base` as a browser resolves a link: surrounding
// blanks and controls dropped, tabs and line breaks removed; a reference
// with an opaque scheme ("KSPro:", "javascript:", "mailto:") as written; a
// hierarchical one with backslashes made slashes, dot segments removed and
// blanks, controls, characters beyond ASCII (as UTF-8) and " < > ` { }
// percent-encoded (existing escapes kept). A relative reference against an
// opaque base stays as written.
std::u16string ResolveReference(std::u16string_view base, std::u16string_view href);

// "file://" and the path with '/' separators, every character but
// unreserved ones and "/:@!$&'()*+,;=~" percent-encoded from UTF-8 (so a
// quote, '%', '#' or '?' in a name survives the round trip).
std::u16string FileUrlOfPath(std::u16string_view path);
// The local path of a "file:" URL, escapes decoded; false for another
// scheme or a host other than "localhost".
bool PathOfFileUrl(std::u16string_view url, std::u16string& path);

// application/x-www-form-urlencoded: letters, digits and "*-._" kept, a
// blank '+', everything else %XX from UTF-8.
std::u16string FormEncoded(std::u16string_view value);

// `url` without its query and fragment (the part a GET form replaces).
std::u16string_view WithoutQuery(std::u16string_view url);

}  // namespace ks::web
