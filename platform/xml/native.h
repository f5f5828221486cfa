// The libxml2 side of the DOM objects, for platform code that works on the
// tree directly (XSLT, fast readers, writers that build their subtrees
// node by node) and for writers that need the exact saved bytes.
//
//   xmlNode* n = ks::xml::NativeNode(unknown);   // null when not one of ours
//   std::string bytes;  ks::xml::SaveToBytes(doc, bytes);
//
// The pointers stay owned by the DOM objects: do not free them, and keep a
// reference on the object while using them.
#pragma once

#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "platform/base/export.h"
#include "platform/xml/dom.h"

namespace ks::xml {

// The node behind a DOM object (the xmlDoc cast to xmlNode for a document);
// null when `object` is null or not a node of this DOM.
KS_PLATFORM_API xmlNode* NativeNode(IUnknown* object);

// Links `node` (without parent) last under `parent` as it is: unlike
// xmlAddChild, a text node is not merged into a text before it, so a writer
// keeps the nodes it made.
KS_PLATFORM_API void LinkLastChild(xmlNode* parent, xmlNode* node);

// Reading a node as the DOM members show it, for readers that walk
// libxml2's tree (child by child through children and next) without a DOM
// object or a BSTR per node:
// whether IKsXmlNode::get_nodeName of `node` is `name` (UTF-8);
KS_PLATFORM_API bool NodeNameIs(const xmlNode* node, std::string_view name);
// IKsXmlElement::getAttribute into `value` (UTF-8): false, `value` empty,
// for a node that is no element or has no attribute of that name;
KS_PLATFORM_API bool ReadAttributeText(xmlNode* element, const char* name, std::string& value);
// IKsXmlNode::get_text (UTF-8).
KS_PLATFORM_API std::string ReadNodeText(xmlNode* node);

// The UTF-8 text that IKsXmlDocument::save writes.
KS_PLATFORM_API HRESULT SaveToBytes(IKsXmlDocument* document, std::string& bytes);

// Parses outside text with network access, DTD loading and external
// entities off. Null on failure, with `line` (0 when unknown) and `message`
// of the first error.
KS_PLATFORM_API xmlDoc* ParseSafely(const char* data, size_t size, bool keepBlanks, int& line,
                                    std::string& message);

}  // namespace ks::xml
