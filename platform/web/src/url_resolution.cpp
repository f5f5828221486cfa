/*
 * Resolves links by taking URLs apart and joining them again: a reference is cleaned, its scheme
 * decides whether it is opaque, and a hierarchical one is split and, when relative, merged with
 * the base. Normalising is left to the joining step, so the merge may leave dot segments and
 * unescaped characters behind. The escapers share one percent-encoder over UTF-8 but keep
 * different characters, since a link may already hold escapes while a file name or form value is
 * plain text.
 */
#include "platform/web/src/url_resolution.h"

#include <vector>

#include "platform/base/shell_path.h"
#include "platform/base/wstr.h"

namespace ks::web {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

void AppendEscaped(std::u16string& out, std::u16string_view character) {
  // The byte has to be unsigned, or one above 0x7F could index before the digits. U+00E9 becomes
  // %C3%A9.
  for (unsigned char byte : ToUtf8(character)) {
    out += u'%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
  }
}

// Calls `take` with each code point of `text` (a surrogate pair together).
template <class Take>
void EachCharacter(std::u16string_view text, Take take) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t length = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      length = 2;
    take(text.substr(i, length));
    i += length - 1;
  }
}

// What a browser escapes in the part of a hierarchical URL it is writing:
// blanks, controls, characters beyond ASCII and " < > ` { }.
std::u16string EscapedForUrl(std::u16string_view text) {
  std::u16string out;
  EachCharacter(text, [&](std::u16string_view c) {
    const char16_t first = c[0];
    if (first <= 0x20 || first >= 0x7F || std::u16string_view(u"\"<>`{}").find(first) != std::u16string_view::npos)
      AppendEscaped(out, c);
    else
      out += c;
  });
  return out;
}

// Kept segments form a stack that ".." pops; at the root there is nothing to pop. "/a/b/../c"
// gives "/a/c" and "/../c" gives "/c". Empty segments are kept, so a closing slash survives.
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
    if (segment == u"." || segment == u"..") {
      if (segment == u".." && !kept.empty()) kept.pop_back();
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
  // A path ending in a dot segment names a folder: "/a/b/.." gives "/a/". With an empty last
  // segment, as in "/a//.", the slash is already there.
  if (endsInFolder && !kept.empty() && !kept.back().empty()) out += u'/';
  return out;
}

struct Parts {
  std::u16string scheme;     // lower case, without ':'
  std::u16string authority;  // without "//"; hasAuthority tells an empty one from none
  bool hasAuthority = false;
  std::u16string path;
  std::u16string tail;  // "?query#fragment" as found
};

Parts Split(std::u16string_view url) {
  Parts parts;
  const std::u16string scheme = SchemeOf(url);
  if (!scheme.empty()) {
    parts.scheme = scheme;
    url.remove_prefix(scheme.size() + 1);
  }
  // The tail is cut first, so that a slash in the query is not taken for the end of the authority:
  // "//h?x=/a" has the authority "h" and an empty path.
  const size_t tailAt = url.find_first_of(u"?#");
  if (tailAt != std::u16string_view::npos) {
    parts.tail = url.substr(tailAt);
    url = url.substr(0, tailAt);
  }
  if (url.substr(0, 2) == u"//") {
    url.remove_prefix(2);
    const size_t end = std::min(url.find(u'/'), url.size());
    parts.hasAuthority = true;
    parts.authority = url.substr(0, end);
    url.remove_prefix(end);
  }
  parts.path = url;
  return parts;
}

// The authority is lower-cased, while path and tail keep their case. Dot segments are removed from
// the path alone, so "?x=../a" stays whole.
std::u16string Joined(const Parts& parts) {
  std::u16string out = parts.scheme + u":";
  if (parts.hasAuthority) {
    out += u"//";
    std::u16string host;
    for (char16_t c : parts.authority) host += Lower(c);
    out += host;
  }
  return out + EscapedForUrl(WithoutDotSegments(parts.path)) + EscapedForUrl(parts.tail);
}

// Blanks and controls around a reference dropped, tabs and line breaks
// inside removed, as a browser cleans an href.
std::u16string Cleaned(std::u16string_view href) {
  while (!href.empty() && href.front() <= 0x20) href.remove_prefix(1);
  while (!href.empty() && href.back() <= 0x20) href.remove_suffix(1);
  std::u16string out;
  for (char16_t c : href)
    if (c != u'\t' && c != u'\n' && c != u'\r') out += c;
  return out;
}

}  // namespace

std::u16string SchemeOf(std::u16string_view url) {
  size_t colon = 0;
  while (colon < url.size() && (IsLetter(url[colon]) || IsDigit(url[colon]) || url[colon] == u'+' ||
                                url[colon] == u'-' || url[colon] == u'.'))
    ++colon;
  // A colon at index 1 follows a drive letter, as in "C:/a", and one at 0 has no name before it.
  if (colon < 2 || colon >= url.size() || url[colon] != u':' || !IsLetter(url[0])) return {};
  std::u16string scheme;
  for (char16_t c : url.substr(0, colon)) scheme += Lower(c);
  return scheme;
}

bool IsHierarchicalScheme(std::u16string_view scheme) {
  return scheme == u"http" || scheme == u"https" || scheme == u"file" || scheme == u"ftp";
}

std::u16string ResolveReference(std::u16string_view base, std::u16string_view href) {
  std::u16string reference = Cleaned(href);
  const std::u16string scheme = SchemeOf(reference);
  // This comes before the backslashes are turned, so those in an opaque URL survive.
  if (!scheme.empty() && !IsHierarchicalScheme(scheme)) return reference;
  for (char16_t& c : reference)
    if (c == u'\\') c = u'/';
  if (!scheme.empty()) return Joined(Split(reference));
  const std::u16string baseScheme = SchemeOf(base);
  if (!IsHierarchicalScheme(baseScheme)) return reference;
  Parts parts = Split(base);
  const Parts ref = Split(reference);
  if (reference.substr(0, 2) == u"//") {
    parts.authority = ref.authority;
    parts.hasAuthority = true;
    parts.path = ref.path;
    parts.tail = ref.tail;
  } else if (!ref.path.empty()) {
    if (ref.path[0] == u'/') {
      parts.path = ref.path;
    } else {
      const size_t slash = parts.path.rfind(u'/');
      // What follows the base's last slash is replaced: "/data/pages/a.xml" with "../img/b.jpg"
      // gives "/data/pages/../img/b.jpg", which Joined reduces to "/data/img/b.jpg". A base
      // without a path counts as "/".
      parts.path = (slash == std::u16string::npos ? u"/" : parts.path.substr(0, slash + 1)) + ref.path;
    }
    parts.tail = ref.tail;
  } else if (!ref.tail.empty() && ref.tail[0] == u'?') {
    parts.tail = ref.tail;
  } else if (!ref.tail.empty()) {  // a fragment alone
    // The base's query stays and its old fragment goes: "?q=1#old" with "#new" gives "?q=1#new".
    // An empty reference takes none of these branches and gives the base itself, normalised.
    parts.tail = parts.tail.substr(0, std::min(parts.tail.find(u'#'), parts.tail.size())) + ref.tail;
  }
  return Joined(parts);
}

std::u16string FileUrlOfPath(std::u16string_view path) {
  std::u16string out = u"file://";
  // A drive path needs a slash after the empty authority: "C:/a b" becomes "/C:/a%20b" behind the
  // prefix.
  if (path.empty() || (path[0] != u'/' && path[0] != u'\\')) out += u'/';
  EachCharacter(path, [&](std::u16string_view c) {
    const char16_t first = c[0];
    if (first == u'\\') {
      out += u'/';
    } else if (c.size() == 1 && first < 0x7F &&
               (IsLetter(first) || IsDigit(first) ||
                std::u16string_view(u"-._~/:@!$&'()*+,;=").find(first) != std::u16string_view::npos)) {
      out += first;
    } else {
      AppendEscaped(out, c);
    }
  });
  return out;
}

bool PathOfFileUrl(std::u16string_view url, std::u16string& path) {
  if (SchemeOf(url) != u"file") return false;
  // FileUrlOfPath writes a '?' or '#' in a file name as an escape, so this cut does not shorten
  // such a name. `path` is left untouched on failure.
  std::u16string text(WithoutQuery(url));
  WCHAR buffer[4096];
  DWORD size = 4096;
  if (FAILED(PathCreateFromUrlW(text.c_str(), buffer, &size, 0))) return false;
  path.assign(buffer, size);
  return true;
}

// A plus sign in the value becomes %2B, so it cannot be mistaken for a blank: "a+b c" gives
// "a%2Bb+c".
std::u16string FormEncoded(std::u16string_view value) {
  std::u16string out;
  EachCharacter(value, [&](std::u16string_view c) {
    const char16_t first = c[0];
    if (c.size() == 1 && (IsLetter(first) || IsDigit(first) || first == u'*' || first == u'-' || first == u'.' ||
                          first == u'_'))
      out += first;
    else if (first == u' ')
      out += u'+';
    else
      AppendEscaped(out, c);
  });
  return out;
}

// The result is a view into `url`, so the string behind it must outlive it.
std::u16string_view WithoutQuery(std::u16string_view url) {
  return url.substr(0, std::min(url.find_first_of(u"?#"), url.size()));
}

}  // namespace ks::web
