/*
 * Writes XML straight into one string, escaped as libxml2 would save it, without building a tree.
 * Begin pushes an entry on a stack of open elements and End pops it; attributes and content go to
 * the innermost one. Each entry keeps offsets into the output, so a start tag can still gain or
 * change attributes after content has followed it. A start tag stays without its '>' until the
 * first content arrives, which lets End write an empty element as "/>".
 */
#include "platform/xml/markup_writer.h"

#include <cstdint>

#include "platform/base/winerror.h"
#include "platform/xml/markup_element.h"
#include "platform/xml/native.h"
#include "platform/xml/src/entity_expansion.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

constexpr char32_t kMarkupReplacement = 0xFFFD;

// The code point at text[i], advancing i past it; a lone surrogate is
// U+FFFD, as ToUtf8 makes it.
char32_t NextCodePoint(wstring_view text, size_t& i) {
  char32_t c = text[i++];
  // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bounds test comes
  // before text[i] is read, so a high surrogate at the end counts as lone.
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c >= 0xD800 && c <= 0xDFFF ? kMarkupReplacement : c;
}

// For code points from 0x80 up only; callers write ASCII themselves. U+20AC becomes E2 82 AC, the
// last byte coming from the shared line at the end.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

// "&#x" and upper-case hex digits, as libxml2 writes a character reference.
void AppendHexReference(std::string& out, char32_t c) {
  // Eight digits hold any 32-bit value. They are produced lowest first and written in reverse:
  // 0xE9 gives '9', 'E' and then "&#xE9;".
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[c & 0xF];
    c >>= 4;
  } while (c);
  out += "&#x";
  while (n) out += digits[--n];
  out += ';';
}

// The DOM hands libxml2 NUL-terminated texts: a text ends at its first NUL.
wstring_view UpToNul(wstring_view text) { return text.substr(0, text.find(u'\0')); }
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Element text as libxml2's saving escapes it.
void AppendEscapedContent(std::string& out, wstring_view text) {
  text = UpToNul(text);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    switch (c) {
      case u'<': out += "&lt;"; break;
      case u'>': out += "&gt;"; break;
      case u'&': out += "&amp;"; break;
      // A parser turns a bare carriage return into a line feed, so only a reference brings it back
      // unchanged.
      case u'\r': out += "&#13;"; break;
      default:
        if (c < 0x80) out += static_cast<char>(c);
        else AppendCodePoint(out, c);
    }
  }
}

// The caller must pass ASCII: bytes are copied without any decoding or check.
void AppendEscapedContent(std::string& out, std::string_view ascii) {
  for (char c : UpToNul(ascii)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

// An attribute value as libxml2 escapes it in a document without an
// encoding of its own (every document the writers make).
void AppendEscapedValue(std::string& out, wstring_view text) {
  text = UpToNul(text);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    switch (c) {
      // Line breaks and tabs need references here, as a parser would otherwise normalize them to
      // spaces in an attribute value.
      case u'\n': out += "&#10;"; break;
      case u'\r': out += "&#13;"; break;
      case u'\t': out += "&#9;"; break;
      case u'"': out += "&quot;"; break;
      case u'<': out += "&lt;"; break;
      case u'>': out += "&gt;"; break;
      case u'&': out += "&amp;"; break;
      default:
        if (c < 0x80) out += static_cast<char>(c);
        else AppendHexReference(out, c);
    }
  }
}

void AppendEscapedValue(std::string& out, std::string_view ascii) {
  for (char c : UpToNul(ascii)) {
    switch (c) {
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      case '\t': out += "&#9;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
}

// A namespace URI quoted as libxml2 quotes it.
void AppendQuoted(std::string& out, std::string_view text) {
  // Single quotes are used only when the text has a double quote and no single one; with both
  // kinds present, the double quotes are written as &quot;.
  const bool doubleQuote = text.find('"') != std::string_view::npos;
  if (doubleQuote && text.find('\'') == std::string_view::npos) {
    out.append("'").append(text).append("'");
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += "&quot;";
    else out += c;
  }
  out += '"';
}

bool IsPlainAttributeName(std::string_view name) {
  return name.find(':') == std::string_view::npos && name != "xmlns";
}

}  // namespace

HRESULT MarkupWriter::Begin(wstring_view qualifiedName, wstring_view namespaceUri) {
  const Utf8Text name(qualifiedName);
  if (name.empty() || !IsQualifiedName(name.view(), name.x())) return E_INVALIDARG;
  const std::string uri = ToUtf8(UpToNul(namespaceUri));
  // Runs before the new entry is pushed, because it acts on the innermost element, which must
  // still be the parent here. The name was checked earlier, so a refused name leaves the output
  // untouched.
  OpenContent();
  Open& open = open_.emplace_back();
  open.name = name.view();
  open.start = out_.size();
  out_.append("<").append(open.name);
  if (!uri.empty()) {
    const size_t colon = open.name.find(':');
    const std::string_view prefix =
        colon == std::string::npos ? std::string_view() : std::string_view(open.name).substr(0, colon);
    // Declared only if no enclosing element already binds the prefix to this URI. Prefix "p"
    // writes ` xmlns:p="..."`, no prefix ` xmlns="..."`.
    if (!InScope(prefix, uri)) {
      open.prefix = prefix;
      open.uri = uri;
      open.declares = true;
      out_.append(prefix.empty() ? " xmlns=" : " xmlns:").append(prefix);
      if (!prefix.empty()) out_ += '=';
      AppendQuoted(out_, uri);
    }
  }
  // Marks where the next attribute goes, just before the '>' that is written later.
  open.tagEnd = out_.size();
  return S_OK;
}

bool MarkupWriter::InScope(std::string_view prefix, std::string_view uri) const {
  // Skips the element being begun. The nearest declaration of the prefix decides, even when an
  // outer one would match the URI, since the inner one hides it.
  for (auto open = open_.rbegin() + 1; open < open_.rend(); ++open)
    if (open->declares && open->prefix == prefix) return open->uri == uri;
  return false;
}

void MarkupWriter::OpenContent() {
  Open* open = Current();
  if (!open) return;
  if (!open->tagClosed) {
    out_ += '>';
    open->tagClosed = true;
  }
  open->hasChildren = true;
}

namespace {

// One bit of 64 for a name: most attributes set are new, and a bit not yet
// set tells so without searching the start tag.
uint64_t NameBit(std::string_view name) {
  // The name must not be empty, as front() and back() are read. For "id" the sum is 2 * 31 + 105 +
  // 100 = 267, and 267 & 63 is bit 11.
  return uint64_t{1} << ((name.size() * 31 + static_cast<unsigned char>(name.front()) +
                          static_cast<unsigned char>(name.back())) & 63);
}

}  // namespace

HRESULT MarkupWriter::SetAttribute(wstring_view name, const std::string& escaped) {
  Open* open = Current();
  if (!open) return E_FAIL;
  const Utf8Text utf8(name);
  if (utf8.empty() || !IsQualifiedName(utf8.view(), utf8.x())) return E_INVALIDARG;
  if (!IsPlainAttributeName(utf8.view())) return E_NOTIMPL;
  const uint64_t bit = NameBit(utf8.view());
  // A set bit may come from another name that shares it, so the tag is searched; if nothing is
  // found, the attribute is added as new. The leading space in the key keeps "id" from matching
  // the end of "grid".
  if (open->names & bit) {
    // A value holds no quote (escaped), so ` NAME="` starts that attribute.
    std::string key = " ";
    key.append(utf8.view()).append("=\"");
    const std::string_view tag = std::string_view(out_).substr(open->start, open->tagEnd - open->start);
    const size_t found = tag.find(key);
    if (found != std::string_view::npos) {
      const size_t valueStart = open->start + found + key.size();
      const size_t valueEnd = out_.find('"', valueStart);
      out_.replace(valueStart, valueEnd - valueStart, escaped);
      // Replacing "1" by "10" moves the end by one. Outer elements' offsets lie before this tag
      // and need no change.
      open->tagEnd = open->tagEnd - (valueEnd - valueStart) + escaped.size();
      return S_OK;
    }
  }
  open->names |= bit;
  // The 4 stands for the space, the equals sign and two quotes: ` id="7"` is 2 + 1 + 4 = 7
  // characters.
  const size_t size = utf8.size() + escaped.size() + 4;
  if (open->tagEnd == out_.size()) {  // no child yet: the attribute goes last
    out_.append(" ").append(utf8.view()).append("=\"").append(escaped).append("\"");
  } else {
    std::string attribute = " ";
    attribute.append(utf8.view()).append("=\"").append(escaped).append("\"");
    out_.insert(open->tagEnd, attribute);
  }
  open->tagEnd += size;
  return S_OK;
}

HRESULT MarkupWriter::Attribute(wstring_view name, wstring_view value) {
  scratch_.clear();
  AppendEscapedValue(scratch_, value);
  return SetAttribute(name, scratch_);
}

HRESULT MarkupWriter::AttributeAscii(wstring_view name, std::string_view value) {
  scratch_.clear();
  AppendEscapedValue(scratch_, value);
  return SetAttribute(name, scratch_);
}

HRESULT MarkupWriter::Text(wstring_view text) {
  if (!Current()) return E_INVALIDARG;
  // Happens even for an empty text, so the element ends as `<a></a>` and not `<a/>`.
  OpenContent();
  AppendEscapedContent(out_, text);
  return S_OK;
}

bool MarkupWriter::ClearContent() {
  Open* open = Current();
  if (!open) return false;
  // Cuts the '>' too, hence the reset of `tagClosed`. Attributes stay in the output, so the
  // `names` bits stay valid.
  out_.resize(open->tagEnd);
  open->tagClosed = open->hasChildren = false;
  return true;
}

HRESULT MarkupWriter::ReplaceText(wstring_view text) {
  if (!ClearContent()) return E_INVALIDARG;
  if (text.empty()) return S_OK;  // a NUL first still makes a text node
  OpenContent();
  AppendEscapedContent(out_, text);
  return S_OK;
}

HRESULT MarkupWriter::ReplaceTextAscii(std::string_view text) {
  if (!ClearContent()) return E_INVALIDARG;
  if (text.empty()) return S_OK;
  OpenContent();
  AppendEscapedContent(out_, text);
  return S_OK;
}

HRESULT MarkupWriter::Comment(wstring_view text) {
  if (!Current()) return E_INVALIDARG;
  OpenContent();
  out_.append("<!--").append(ToUtf8(UpToNul(text))).append("-->");
  return S_OK;
}

HRESULT MarkupWriter::AppendMarkup(std::string_view markup) {
  if (!Current()) return E_INVALIDARG;
  OpenContent();
  // Written as it stands, with no escaping or check; the caller answers for its being well formed.
  out_.append(markup);
  return S_OK;
}

HRESULT MarkupWriter::AppendNode(IKsXmlNode* node) {
  if (!node) return E_INVALIDARG;
  // Tried first, since it takes the text of an unbuilt markup element without making it parse.
  if (const std::string* markup = PendingMarkup(node)) return AppendMarkup(*markup);
  // The node leaves its document's DTD behind, so its entity references are expanded.
  if (xmlNode* native = NativeNode(node)) return AppendMarkup(StandaloneMarkup(native));
  Bstr xml;
  const HRESULT hr = node->get_xml(xml.Out());
  return FAILED(hr) ? hr : AppendMarkup(ToUtf8(BstrView(xml.Get())));
}

HRESULT MarkupWriter::End() {
  Open* open = Current();
  if (!open) return E_FAIL;
  if (open->hasChildren) out_.append("</").append(open->name).append(">");
  else out_ += "/>";
  open_.pop_back();
  return S_OK;
}

// End must have closed every element before this: entries still open are dropped without an end
// tag. The clear() calls make the writer ready for reuse, as a moved-from string has no specified
// content.
std::string MarkupWriter::Take() {
  std::string markup = std::move(out_);
  out_.clear();
  open_.clear();
  return markup;
}

}  // namespace ks::xml
