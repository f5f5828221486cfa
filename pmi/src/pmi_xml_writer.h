// PmiXmlWriter: builds a PMI element ("ANNOTATIONPLANE", "PMIMARKUP") and
// its subtree straight on libxml2, for the plane and annotation writers.
//
//   PmiXmlWriter out(3);                      // base indent of a plane's parts
//   out.BeginElement(u"PMIMARKUP");
//   out.SetAttributeInt(u"ID", 7);
//     out.BeginElement(u"POSITION");
//     out.WriteDouble3(0, 1, -2);             // "0.00000000 1.00000000 -2.00000000"
//     out.EndElement();
//   out.EndElement();
//   ks::ComPtr<IKsXmlNode> element = out.Root();
//
// Only the root is a DOM object; below it are plain libxml2 nodes (the DOM
// wraps them when asked), so that writing 10,000 annotations costs no DOM
// object, BSTR, name check or namespace walk per node; names and indents
// are kept once in the document's dictionary, short texts inside their
// nodes. The element comes out node for node as VelXmlSerializer built it
// from the same calls: every child on a new line indented by one tab per
// level plus the base indent (at most 50 tabs), the closing tag right after
// the last child, no namespace. Like VelXmlSerializer without an output
// path, it builds in the document of the thread's ks::xml::FragmentScope
// when one is open, else in a new one of its own.
//
// Names are the writers' own (no check); values and texts are cut at their
// first NUL, as the C strings VelXmlSerializer took. Failures of the DOM and
// failed allocations are thrown as VelComError.
#pragma once

#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace pmi {

class PmiXmlWriter {
 public:
  explicit PmiXmlWriter(int baseIndent);
  PmiXmlWriter(const PmiXmlWriter&) = delete;
  PmiXmlWriter& operator=(const PmiXmlWriter&) = delete;

  // The first call makes the root; later ones open a child of the current
  // element.
  void BeginElement(std::u16string_view name);
  // Closes the current element; the root stays current.
  void EndElement();
  // Sets an attribute of the current element (a name already set keeps its
  // place and takes the new value).
  void SetAttribute(std::u16string_view name, std::u16string_view value);
  void SetAttributeInt(std::u16string_view name, int value);           // "%d"
  void SetAttributeDouble(std::u16string_view name, double value);     // "%4.8f"
  // The text of the current element, which must have no child yet (E_UNEXPECTED
  // otherwise); an empty text adds no node.
  void SetNodeText(std::u16string_view text);
  void WriteDouble3(double a, double b, double c);
  // Indents, then appends a DOM node to the root, which must be current
  // (E_UNEXPECTED otherwise, E_POINTER for null); a node of another
  // document is copied in.
  void AppendNode(IKsXmlNode* node);

  // The root element; null before the first BeginElement.
  ks::ComPtr<IKsXmlNode> Root() const { return root_; }
  ks::ComPtr<IKsXmlDocument> Document() const { return document_; }

 private:
  void Link(xmlNode* node);
  void Indent();
  xmlNode* NewText(std::string_view utf8);
  void SetAttributeUtf8(std::u16string_view name, std::string_view utf8);
  void SetTextUtf8(std::string_view utf8);

  int baseIndent_;
  ks::ComPtr<IKsXmlDocument> document_;
  ks::ComPtr<IKsXmlElement> root_;
  xmlDoc* doc_ = nullptr;
  std::vector<xmlNode*> open_;
  std::vector<const xmlChar*> indents_;  // a line feed and i tabs, in the dictionary
};

}  // namespace pmi
