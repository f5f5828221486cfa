/*
 * Builds the keys and XPath queries used to find catalogue entries and wraps the DOM calls that
 * read and change them. Matching is by exact text, so it works only because stored keys and query
 * keys both pass through UpperCase. CreateImporterElement sets its attributes through
 * SetNodeAttribute and its extensions through AddExtensionIfMissing, which queries for an equal
 * entry before it appends one.
 */
#include "import/tarnel/catalogue/catalogue_xml.h"

#include <cwctype>

namespace tarnel {

wstring UpperCase(wstring_view text) {
  wstring upper(text);
  for (char16_t& c : upper) {
    // ASCII letters are converted without the C locale; from 0x80 up the result depends on it.
    // Surrogate halves are left alone, since each is only part of a character. One unit replaces
    // one unit, so the length stays the same.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    else if (c >= 0x80 && (c < 0xD800 || c > 0xDFFF)) c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  }
  return upper;
}

wstring AttributeName(wstring_view optionName) {
  wstring name(optionName);
  for (char16_t& c : name)
    if (c == u' ' || c == u'/' || c == u'\\') c = u'_';
  return name;
}

namespace {

wstring Quoted(wstring_view value, char16_t quote) {
  wstring out;
  out.reserve(value.size() + 2);
  out.push_back(quote);
  out.append(value);
  out.push_back(quote);
  return out;
}

}  // namespace

wstring XPathLiteral(wstring_view value) {
  if (value.find(u'"') == wstring_view::npos) return Quoted(value, u'"');
  if (value.find(u'\'') == wstring_view::npos) return Quoted(value, u'\'');
  // Both quotes: concat() of the pieces between single quotes, each single
  // quote itself as "'".
  wstring out = u"concat(";
  // XPath 1.0 literals have no escape character, hence the pieces. For a'b"c the loop adds 'a',
  // then "'", then 'b"c', giving concat('a', "'", 'b"c'). Empty pieces, as before a leading quote,
  // are left out; with both quote kinds present there are still at least the two arguments
  // concat() requires.
  size_t start = 0;
  bool first = true;
  auto add = [&](const wstring& piece) {
    if (!first) out.append(u", ");
    out.append(piece);
    first = false;
  };
  while (true) {
    const size_t quote = value.find(u'\'', start);
    const wstring_view piece = value.substr(start, quote == wstring_view::npos ? wstring_view::npos : quote - start);
    if (!piece.empty()) add(Quoted(piece, u'\''));
    if (quote == wstring_view::npos) break;
    add(Quoted(u"'", u'"'));
    start = quote + 1;
  }
  out.push_back(u')');
  return out;
}

wstring ImporterByName(wstring_view name) {
  return u"/KSIMPORTERS/IMPORTER[@NAME=" + XPathLiteral(UpperCase(name)) + u"]";
}

wstring ImporterByClsid(wstring_view clsid) {
  return u"/KSIMPORTERS/IMPORTER[@CLSID=" + XPathLiteral(UpperCase(clsid)) + u"]";
}

HRESULT SelectNodes(IKsXmlNode* from, const wstring& query, ComPtr<IKsXmlNodeList>& list) {
  return from->selectNodes(ks::Bstr(query), list.Put());
}

HRESULT SelectNode(IKsXmlNode* from, const wstring& query, ComPtr<IKsXmlNode>& node) {
  const HRESULT hr = from->selectSingleNode(ks::Bstr(query), node.Put());
  return hr == S_FALSE ? S_OK : hr;
}

LONG Length(IKsXmlNodeList* list) {
  LONG n = 0;
  if (list) list->get_length(&n);
  return n;
}

// Unlike Length, this needs a non-null list; the call's HRESULT is not passed on.
ComPtr<IKsXmlNode> Item(IKsXmlNodeList* list, LONG index) {
  ComPtr<IKsXmlNode> node;
  list->get_item(index, node.Put());
  return node;
}

wstring GetNodeAttributeText(IKsXmlNode* node, wstring_view name) {
  ComPtr<IKsXmlElement> element;
  if (!node || FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid()))) return {};
  ks::Bstr value;
  // S_FALSE counts as no text too, so a caller cannot tell a missing attribute from an empty one.
  if (element->getAttribute(ks::Bstr(name), value.Out()) != S_OK) return {};
  return value.Str();
}

HRESULT SetNodeAttribute(IKsXmlNode* element, wstring_view name, wstring_view value) {
  ComPtr<IKsXmlElement> target;
  HRESULT hr = element->QueryInterface(ks::IidOf<IKsXmlElement>(), target.PutVoid());
  if (FAILED(hr)) return hr;
  // ImporterByClsid searches for the upper-cased identifier, so one stored in mixed case would not
  // be found. NAME gets no such treatment here.
  const wstring stored = name == u"CLSID" ? UpperCase(value) : wstring(value);
  return target->setAttribute(ks::Bstr(name), ks::Bstr(stored));
}

wstring NodeText(IKsXmlNode* node) {
  ks::Bstr text;
  if (!node || FAILED(node->get_text(text.Out()))) return {};
  return text.Str();
}

HRESULT CreateImporterElement(IKsXmlDocument* doc, wstring_view name, wstring_view clsid, wstring_view extensions,
                              ComPtr<IKsXmlElement>& element) {
  HRESULT hr = doc->createElement(ks::Bstr(u"IMPORTER"), element.Put());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = SetNodeAttribute(element.Get(), u"NAME", name))) return hr;
  if (FAILED(hr = SetNodeAttribute(element.Get(), u"CLSID", clsid))) return hr;
  size_t start = 0;
  while (start < extensions.size()) {
    // Searching from start + 1 steps over the piece's own leading dot, so every round advances.
    // ".qvm.qwd" is cut at 4 and 8 into ".qvm" and ".qwd", stored as ".QVM" and ".QWD"; a repeated
    // extension is dropped by the call below.
    size_t end = extensions.find(u'.', start + 1);
    if (end == wstring_view::npos) end = extensions.size();
    const wstring_view piece = extensions.substr(start, end - start);
    bool added = false;
    if (FAILED(hr = AddExtensionIfMissing(doc, element.Get(), piece, added))) return hr;
    start = end;
  }
  return S_OK;
}

HRESULT AddExtensionIfMissing(IKsXmlDocument* doc, IKsXmlNode* importer, wstring_view extension, bool& added) {
  added = false;
  const wstring upper = UpperCase(extension);
  ComPtr<IKsXmlNode> existing;
  // The query is relative to `importer`, so only its own EXT children are compared, not those of
  // other importers.
  HRESULT hr = SelectNode(importer, u"EXT[.=" + XPathLiteral(upper) + u"]", existing);
  if (FAILED(hr)) return hr;
  if (existing) return S_OK;
  ComPtr<IKsXmlElement> ext;
  if (FAILED(hr = doc->createElement(ks::Bstr(u"EXT"), ext.Put()))) return hr;
  if (FAILED(hr = ext->put_text(ks::Bstr(upper)))) return hr;
  if (FAILED(hr = importer->appendChild(ext.Get(), nullptr))) return hr;
  added = true;
  return S_OK;
}

bool GetDefaultNamespace(IKsXmlDocument* doc, wstring& uri) {
  ComPtr<IKsXmlElement> root;
  if (doc->get_documentElement(root.Put()) != S_OK) return false;
  ks::Bstr prefix, ns;
  root->get_prefix(prefix.Out());
  root->get_namespaceURI(ns.Out());
  // A prefixed root such as ks:Scene has a namespace but not a default one, so it yields an empty
  // `uri` and false. Without a root element the function returns earlier and leaves `uri` as it
  // was.
  uri = prefix.Length() == 0 ? ns.Str() : wstring();
  return !uri.empty();
}

}  // namespace tarnel
