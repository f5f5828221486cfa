/*
 * Turns what a caller asks to visit into a URL and loads that URL as a Page. NavigationUrl trims
 * the target and makes a file URL of a path; LoadPage then gets a local copy, reads its bytes and
 * chooses by the URL's name or the first bytes whether to transform XML, wrap a picture, show
 * plain text or parse HTML. Failures to fetch, read or transform come back as a page that states
 * the reason, under the URL asked for.
 */
#include "platform/web/src/page_loader.h"

#include <libxml/tree.h>

#include <memory>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/net/url_download.h"
#include "platform/web/src/url_resolution.h"
#include "platform/xml/dom.h"
#include "platform/xml/native.h"

namespace ks::web {
namespace {

// Fits text for element content and double-quoted attributes; an apostrophe is left as it is, so
// the result must not go into a single-quoted one. Going byte by byte works because no byte of a
// multi-byte UTF-8 character equals an ASCII sign.
std::string Escaped(std::u16string_view text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::shared_ptr<Page> Failure(const std::u16string& url, std::u16string_view why) {
  const std::string html = "<html><head><title>The page cannot be shown</title></head><body><h1>The page cannot "
                           "be shown</h1><p>" + Escaped(url) + "</p><p>" + Escaped(why) + "</p></body></html>";
  return Page::FromHtml(html, url);
}

std::shared_ptr<Page> Preformatted(std::string_view text, const std::u16string& url) {
  return Page::FromHtml("<html><body><pre>" + Escaped(ToUtf16(text)) + "</pre></body></html>", url);
}

// The local copy of a file or http(s) URL; false with the reason.
bool LocalCopy(const std::u16string& url, std::u16string& path, std::u16string& why) {
  const std::u16string scheme = SchemeOf(url);
  if (scheme == u"file") {
    if (PathOfFileUrl(url, path)) return true;
    why = u"The file URL names no local file.";
    return false;
  }
  if (scheme != u"http" && scheme != u"https") {
    why = u"Pages of this kind of address are not shown here.";
    return false;
  }
  WCHAR local[MAX_PATH];
  const HRESULT hr = URLDownloadToCacheFileW(nullptr, url.c_str(), local, MAX_PATH, 0, nullptr);
  if (FAILED(hr)) {
    // The HRESULT is shown as an unsigned decimal: E_FAIL, 0x80004005, reads 2147500037.
    why = u"The page could not be downloaded (error " + ToUtf16(std::to_string(static_cast<unsigned>(hr))) + u").";
    return false;
  }
  path = local;
  return true;
}

// The pseudo-attribute `name` of a processing instruction's data.
std::string PseudoAttribute(std::string_view data, std::string_view name) {
  size_t at = 0;
  while ((at = data.find(name, at)) != std::string_view::npos) {
    // A hit counts only as a whole name followed by "=". In type="text/xsl" href="a.xsl", href is
    // found at 16 after a blank, its quote at 21 and the closing one at 27, which gives the 5
    // characters a.xsl. A missing, unquoted or unclosed value gives an empty string.
    const bool starts = at == 0 || data[at - 1] == ' ' || data[at - 1] == '\t' || data[at - 1] == '\n';
    size_t after = at + name.size();
    while (after < data.size() && data[after] == ' ') ++after;
    if (!starts || after >= data.size() || data[after] != '=') {
      at += name.size();
      continue;
    }
    ++after;
    while (after < data.size() && data[after] == ' ') ++after;
    if (after >= data.size() || (data[after] != '"' && data[after] != '\'')) return {};
    const char quote = data[after];
    const size_t end = data.find(quote, after + 1);
    if (end == std::string_view::npos) return {};
    return std::string(data.substr(after + 1, end - after - 1));
  }
  return {};
}

// The href of the document's first text/xsl stylesheet instruction; false
// when it has none.
bool StylesheetHref(xmlDoc* doc, std::u16string& href) {
  // Looks at the document's own children only, so an instruction inside the root element does not
  // count. One with another type or no href is passed over for the next.
  for (xmlNode* node = doc ? doc->children : nullptr; node; node = node->next) {
    if (node->type != XML_PI_NODE || !node->name || std::string_view(reinterpret_cast<const char*>(node->name)) != "xml-stylesheet")
      continue;
    const std::string data = node->content ? reinterpret_cast<const char*>(node->content) : "";
    const std::string type = PseudoAttribute(data, "type");
    if (type != "text/xsl" && type != "text/xml" && type != "application/xslt+xml") continue;
    const std::string value = PseudoAttribute(data, "href");
    if (value.empty()) continue;
    // The pseudo-attribute's value may carry the entities of attribute text.
    std::string decoded;
    for (size_t i = 0; i < value.size(); ++i) {
      static const std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
      bool replaced = false;
      // One pass, so decoded text is not decoded again: "&amp;lt;" gives "&lt;" and not "<". The
      // index moves by one less than the entity's length because the loop adds the last step.
      for (const auto& [entity, c] : kEntities)
        if (std::string_view(value).substr(i, entity.size()) == entity) {
          decoded += c;
          i += entity.size() - 1;
          replaced = true;
          break;
        }
      if (!replaced) decoded += value[i];
    }
    href = ToUtf16(decoded);
    return true;
  }
  return false;
}

ComPtr<IKsXmlDocument2> LoadedXml(const std::u16string& path) {
  ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return nullptr;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (FAILED(doc->load(Bstr(path).Get(), &ok)) || ok != VARIANT_TRUE) return nullptr;
  ComPtr<IKsXmlDocument2> doc2;
  doc.As(std::addressof(doc2));
  return doc2;
}

// Loads the file again, because LoadedXml drops its document on failure and the error with it. A
// failing load is expected here, so its result is not checked.
std::u16string ParseErrorOf(const std::u16string& path) {
  ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return {};
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(Bstr(path).Get(), &ok);
  LONG line = 0;
  Bstr reason;
  doc->getParseError(&line, reason.Out());
  return u"line " + ToUtf16(std::to_string(line)) + u": " + std::u16string(WView(reason.Get()));
}

std::shared_ptr<Page> TransformedXml(const std::u16string& path, const std::string& bytes, const std::u16string& url) {
  ComPtr<IKsXmlDocument2> doc = LoadedXml(path);
  if (!doc) return Failure(url, u"The XML file does not parse (" + ParseErrorOf(path) + u").");
  std::u16string href;
  // XML without a usable stylesheet instruction is shown as its source text.
  if (!StylesheetHref(reinterpret_cast<xmlDoc*>(xml::NativeNode(doc.Get())), href)) return Preformatted(bytes, url);
  const std::u16string styleUrl = ResolveReference(url, href);
  std::u16string stylePath, why;
  if (!LocalCopy(styleUrl, stylePath, why)) return Failure(url, u"The stylesheet " + styleUrl + u" cannot be read: " + why);
  ComPtr<IKsXmlDocument2> style = LoadedXml(stylePath);
  if (!style) return Failure(url, u"The stylesheet " + stylePath + u" does not load (" + ParseErrorOf(stylePath) + u").");
  Bstr html;
  if (doc->transformNode(style.Get(), html.Out()) != S_OK)
    return Failure(url, u"The stylesheet " + stylePath + u" could not be applied.");
  // The result is converted to UTF-8 here, so FromHtml's default encoding applies even if the
  // output declares another.
  return Page::FromHtml(ToUtf8(WView(html.Get())), url);
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
  return text.size() >= end.size() && WCompareNoCase(text.substr(text.size() - end.size()), end) == 0;
}

bool LooksLikeXml(std::string_view bytes) {
  size_t at = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t')) ++at;
  return bytes.substr(at, 5) == "<?xml";
}

}  // namespace

std::u16string NavigationUrl(std::u16string_view target) {
  std::u16string text(target);
  while (!text.empty() && text.front() <= 0x20) text.erase(text.begin());
  while (!text.empty() && text.back() <= 0x20) text.pop_back();
  if (!SchemeOf(text).empty()) return text;
  if (text.empty()) return u"about:blank";
  if (!IsPathSeparator(text[0])) {
    WCHAR folder[MAX_PATH];
    // GetCurrentDirectoryW returns 0 on failure and the size needed when the buffer is too small;
    // in both cases the path stays relative.
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length > 0 && length < MAX_PATH) text = PathJoin(WView(folder), text);
  }
  return FileUrlOfPath(text);
}

std::shared_ptr<Page> LoadPage(const std::u16string& url) {
  if (WCompareNoCase(url, u"about:blank") == 0) return Page::FromHtml({}, url);
  std::u16string path, why;
  if (!LocalCopy(url, path, why)) return Failure(url, why);
  std::string bytes;
  if (!ReadWholeFile(WView(path.c_str()), bytes)) return Failure(url, u"The file " + path + u" cannot be read.");
  // The query is cut off so that a.xml?x=1 still ends in .xml. The URL's name is tested, not the
  // local path's, as a cached copy may be named otherwise.
  const std::u16string_view name = WithoutQuery(url);
  if (EndsWith(name, u".xml") || EndsWith(name, u".xsl") || EndsWith(name, u".xslt") || LooksLikeXml(bytes))
    return TransformedXml(path, bytes, url);
  // The page refers to the picture by URL and does not use the bytes, but a picture that cannot be
  // read has already ended as a failure page.
  for (const char16_t* picture : {u".png", u".jpg", u".jpeg", u".gif", u".bmp", u".svg"})
    if (EndsWith(name, picture))
      return Page::FromHtml("<html><body><img src=\"" + Escaped(url) + "\"></body></html>", url);
  // A null encoding lets libxml2 go by what the document declares, where the default argument
  // would impose UTF-8.
  if (EndsWith(name, u".htm") || EndsWith(name, u".html") || EndsWith(name, u".xhtml"))
    return Page::FromHtml(bytes, url, nullptr);
  if (EndsWith(name, u".txt") || EndsWith(name, u".log") || EndsWith(name, u".csv")) return Preformatted(bytes, url);
  // Anything else is read as HTML, as a browser sniffs a file of no known kind.
  return Page::FromHtml(bytes, url, nullptr);
}

}  // namespace ks::web
