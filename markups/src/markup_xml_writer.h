// MarkupXmlWriter: builds a markup element straight on libxml2 under a new
// DOM document, for the markup kinds' writers.
//
//   MarkupXmlWriter out(u"ks:MARKUP", kVelXmlNamespaceUri);
//   out.SetAttribute("TYPE", u"distance");
//     out.BeginElement("FIRST");              // ks:FIRST
//     out.SetText(FormatTripleUtf8(0, 1, 2));   // markup_text.h
//     out.EndElement();
//   ks::ComPtr<IKsXmlNode> element = out.Root();
//
// Only the root is a DOM object; its subtree is made of plain libxml2
// nodes (the DOM wraps them when asked), so writing 10,000 markups costs
// no DOM object, BSTR or name check per node. The element comes out as
// VelXmlSerializer (without a base indent) writes the same calls: children
// on new lines indented by one tab per level, the closing tag right after
// the last child, every element in the root's namespace declared once on
// the root.
//
// Allocation failures throw VelComError (E_OUTOFMEMORY), as the DOM's do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace ombra {

class MarkupXmlWriter {
 public:
  MarkupXmlWriter(const char16_t* qualifiedName, const char16_t* namespaceUri);
  MarkupXmlWriter(const MarkupXmlWriter&) = delete;
  MarkupXmlWriter& operator=(const MarkupXmlWriter&) = delete;

  // Opens a child of the current element, `localName` in the root's namespace.
  void BeginElement(const char* localName);
  // Closes the current element; the root stays open.
  void EndElement();
  // Adds an attribute without a prefix (each name once per element); a
  // value is cut at its first NUL.
  void SetAttribute(const char* name, std::string_view utf8);
  void SetAttribute(const char* name, const char16_t* value);
  void SetAttributeInt(const char* name, int value);
  // The current element's text, before any child; an empty text adds none.
  void SetText(std::string_view utf8);
  void SetText(const char16_t* text);

  // The root element (a DOM node of the writer's document).
  ks::ComPtr<IKsXmlNode> Root() const { return root_; }

 private:
  void Link(xmlNode* node);

  ks::ComPtr<IKsXmlDocument> document_;
  ks::ComPtr<IKsXmlNode> root_;
  xmlDoc* doc_ = nullptr;
  xmlNs* ns_ = nullptr;
  std::vector<xmlNode*> open_;
};

}  // namespace ombra
