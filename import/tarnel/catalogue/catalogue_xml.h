// The element-level rules shared by every catalogue member: key
// upper-casing, attribute names from option names, values inserted into
// queries as XPath literals, and the few DOM steps (query, read and write
// an attribute, build an importer element, add an extension).
//
// Every DOM step that fails returns its HRESULT, which the member returns
// as it stands.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace tarnel {

using ks::ComPtr;
using ks::wstring;
using ks::wstring_view;

// Keys (names, class identifiers, extensions) as stored and compared.
wstring UpperCase(wstring_view text);
// An option or property name as an attribute name: blanks, "/" and "\"
// become "_".
wstring AttributeName(wstring_view optionName);
// `value` as an XPath string literal that matches exactly its characters:
// in double quotes, in single quotes when it holds a double quote, or a
// concat() of pieces when it holds both.
wstring XPathLiteral(wstring_view value);

// The installed importer of that name or class identifier (upper-cased).
wstring ImporterByName(wstring_view name);
wstring ImporterByClsid(wstring_view clsid);

HRESULT SelectNodes(IKsXmlNode* from, const wstring& query, ComPtr<IKsXmlNodeList>& list);
// S_OK and a null node when nothing matches.
HRESULT SelectNode(IKsXmlNode* from, const wstring& query, ComPtr<IKsXmlNode>& node);
LONG Length(IKsXmlNodeList* list);
ComPtr<IKsXmlNode> Item(IKsXmlNodeList* list, LONG index);

// The attribute's text, empty when the node has none.
wstring GetNodeAttributeText(IKsXmlNode* node, wstring_view name);
// Creates or replaces the attribute; a value of an attribute named exactly
// "CLSID" is upper-cased.
HRESULT SetNodeAttribute(IKsXmlNode* element, wstring_view name, wstring_view value);
// The element's text content.
wstring NodeText(IKsXmlNode* node);

// A new, unattached IMPORTER element with NAME and CLSID (the caller passes
// the name upper-cased) and one EXT per piece of `extensions`, cut before
// every "." (empty pieces skipped, no other separator).
HRESULT CreateImporterElement(IKsXmlDocument* doc, wstring_view name, wstring_view clsid, wstring_view extensions,
                              ComPtr<IKsXmlElement>& element);
// Appends EXT (upper-cased) below the importer unless an equal one is
// there; `added` says which.
HRESULT AddExtensionIfMissing(IKsXmlDocument* doc, IKsXmlNode* importer, wstring_view extension, bool& added);
// The default namespace the root element is in (its "xmlns"), when it has one.
bool GetDefaultNamespace(IKsXmlDocument* doc, wstring& uri);

}  // namespace tarnel
