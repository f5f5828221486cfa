// Writing an element as text in one pass, for writers of large fragments
// whose tree nobody walks (the PMI document of a 3D space): no node is made,
// the markup grows in one buffer. The text is byte for byte what get_xml
// gives for the element built by the same calls through the tree builder
// (tree_builder.h) in a new document: the same namespace declarations, the
// same escapes (text: & < > and carriage return; attributes: & < > " tab,
// line feed, carriage return and every character past ASCII as a character
// reference), "<NAME/>" for an element without children.
//
//   ks::xml::MarkupWriter out;
//   out.Begin(u"ks:PAGE", uri);              // declares xmlns:ks
//   out.Text(u"\n\t");
//   out.Begin(u"SIZE", {});
//   out.ReplaceText(u"12");
//   out.End();
//   out.Attribute(u"COLOR", u"#ffffff");     // attributes may follow children
//   out.End();
//   std::string markup = out.Take();
//
// An attribute set again keeps its place and takes the new value. Names
// with a prefix and namespace declarations as attributes need the tree's
// namespace rules: Attribute answers E_NOTIMPL for them. Markup appended
// whole (AppendMarkup, AppendNode) joins as it is: a declaration it makes
// stays, where appending its tree would drop one the new parent makes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/xml/dom.h"

namespace ks::xml {

class KS_PLATFORM_API MarkupWriter {
 public:
  // Opens an element as the next child of the current one (or as the
  // outermost); an empty URI: no namespace. E_INVALIDARG for a name that is
  // not a qualified name.
  HRESULT Begin(wstring_view qualifiedName, wstring_view namespaceUri);
  // Sets an attribute of the current element. E_FAIL without one.
  HRESULT Attribute(wstring_view name, wstring_view value);
  // The same for a value of ASCII characters (numbers, flags).
  HRESULT AttributeAscii(wstring_view name, std::string_view value);
  // A text node as the next child (BuildText).
  HRESULT Text(wstring_view text);
  // The element's whole content replaced by a text (IKsXmlNode::put_text):
  // an empty text leaves it without children.
  HRESULT ReplaceText(wstring_view text);
  // The same for ASCII text.
  HRESULT ReplaceTextAscii(std::string_view text);
  // A comment as the next child.
  HRESULT Comment(wstring_view text);
  // The markup of a whole node as the next child: an element made by
  // NewMarkupElement that has no tree yet gives its markup, any other node
  // its get_xml.
  HRESULT AppendNode(IKsXmlNode* node);
  HRESULT AppendMarkup(std::string_view markup);
  // Closes the current element; E_FAIL when none is open.
  HRESULT End();

  int Depth() const { return static_cast<int>(open_.size()); }
  // The markup written, taken out; the writer starts anew. For a writer
  // whose elements are all closed.
  std::string Take();

 private:
  struct Open {
    std::string name;        // qualified, UTF-8
    size_t start = 0;        // of "<name"
    size_t tagEnd = 0;       // after the last attribute
    bool tagClosed = false;  // ">" written
    bool hasChildren = false;
    uint64_t names = 0;      // a bit for each attribute name set (NameBit)
    std::string prefix, uri;  // the declaration it makes; none: uri empty
    bool declares = false;
  };

  Open* Current() { return open_.empty() ? nullptr : &open_.back(); }
  // Closes the start tag of the current element for a child.
  void OpenContent();
  // Drops the current element's children; false without one.
  bool ClearContent();
  bool InScope(std::string_view prefix, std::string_view uri) const;
  HRESULT SetAttribute(wstring_view name, const std::string& escaped);

  std::string out_;
  std::vector<Open> open_;
  std::string scratch_;
};

}  // namespace ks::xml
