// Building a tree in place, for writers that make many nodes in a row (the
// suite's XML serializer). The calls work on libxml2's nodes of a document
// of this DOM and make no DOM object per node, where going through the DOM
// interfaces makes one for every node created; a node's object is made only
// when asked for (NodeObjectOf). Each call does what the DOM member it
// names does.
//
//   xmlNode* page = nullptr;
//   ks::xml::BuildElement(doc, u"ks:PAGE", uri, &page);
//   ks::xml::BuildAttribute(page, u"COLOR", u"#ffffff");
//   ks::xml::BuildText(page, u"\n\t");
//   ks::xml::BuildAppend(root, page);
//
// The nodes stay owned by the document: keep a reference on it while
// building.
#pragma once

#include <libxml/tree.h>

#include "platform/base/export.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace ks::xml {

// IKsXmlDocument::createElementNS: a new element without a parent, which
// goes with the document unless appended. E_INVALIDARG for a document not
// of this DOM or an invalid name.
KS_PLATFORM_API HRESULT BuildElement(IKsXmlDocument* document, wstring_view qualifiedName, wstring_view namespaceUri,
                                     xmlNode** element);
// IKsXmlNode::appendChild of `child` to `parent`, nodes of one document.
KS_PLATFORM_API HRESULT BuildAppend(xmlNode* parent, xmlNode* child);
// A text node linked last into `parent` (an element).
KS_PLATFORM_API HRESULT BuildText(xmlNode* parent, wstring_view text);
// A CDATA section holding `text` linked last into `parent` (an element),
// as the document's CDATA sections are made; a "]]>" within is written
// split over two sections when the document is saved.
KS_PLATFORM_API HRESULT BuildCData(xmlNode* parent, wstring_view text);
// IKsXmlElement::setAttribute on `element`; E_FAIL for a node that is no
// element.
KS_PLATFORM_API HRESULT BuildAttribute(xmlNode* element, wstring_view name, wstring_view value);
// IKsXmlNode::put_text on `node`.
KS_PLATFORM_API HRESULT BuildNodeText(xmlNode* node, wstring_view text);
// The DOM object of a node of this DOM (the one it has, or a new one).
KS_PLATFORM_API ComPtr<IKsXmlNode> NodeObjectOf(xmlNode* node);

}  // namespace ks::xml
