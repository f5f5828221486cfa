/*
 * Builds an indented XML element by creating libxml2 nodes directly inside a document made through
 * the DOM. The constructor puts the root at the bottom of the open_ stack; BeginElement and
 * EndElement push and pop above it, and attributes and text go to the element on top. A caller
 * must therefore write an element's attributes and text while it is the innermost open one.
 */
#include "markups/src/markup_xml_writer.h"

#include <algorithm>
#include <charconv>

#include <libxml/dict.h>

#include "platform/base/winerror.h"
#include "platform/com/bstr.h"
#include "platform/xml/native.h"
#include "utility/vel_com_error.h"

namespace ombra {
namespace markup_xml_writer_detail {

constexpr size_t kMaxIndentTabs = 50;

const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

template <class T>
T* Made(T* made) {
  if (!made) throw VelComError(E_OUTOFMEMORY);
  return made;
}

// A text node whose content is kept in the document's dictionary.
xmlNode* DictText(xmlDoc* doc, std::string_view text) {
  // The node is made without content and then pointed at the dictionary's string. Equal texts
  // share one string there, so the content must not be edited in place.
  xmlNode* node = Made(xmlNewDocTextLen(doc, nullptr, 0));
  node->content = const_cast<xmlChar*>(
      Made(xmlDictLookup(doc->dict, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()))));
  return node;
}

}  // namespace markup_xml_writer_detail

namespace mxw = markup_xml_writer_detail;

MarkupXmlWriter::MarkupXmlWriter(const char16_t* qualifiedName, const char16_t* namespaceUri) {
  VelCheck(KsXmlCreateDocument(document_.Put()));
  document_->put_preserveWhiteSpace(VARIANT_TRUE);
  ks::ComPtr<IKsXmlElement> root;
  VelCheck(document_->createElementNS(ks::Bstr(qualifiedName), ks::Bstr(namespaceUri), root.Put()));
  if (!root) throw VelComError(E_FAIL);
  root_ = root;
  xmlNode* native = ks::xml::NativeNode(root_.Get());
  if (!native) throw VelComError(E_FAIL);
  doc_ = native->doc;
  ns_ = native->ns;
  // Names and texts go to a dictionary the document frees with it: a few
  // pooled blocks instead of an allocation per string. Every libxml2 call
  // that frees or replaces a string checks the dictionary first.
  if (!doc_->dict) doc_->dict = mxw::Made(xmlDictCreate());
  open_.push_back(native);
}

void MarkupXmlWriter::Link(xmlNode* node) { ks::xml::LinkLastChild(open_.back(), node); }

void MarkupXmlWriter::BeginElement(const char* localName) {
  // A line feed and a tab per open element.
  std::string indent(1 + std::min(open_.size(), mxw::kMaxIndentTabs), '\t');
  // With only the root open this gives a line feed and one tab; from 50 open elements on, the tabs
  // stay at 50.
  indent[0] = '\n';
  Link(mxw::DictText(doc_, indent));
  xmlNode* element = mxw::Made(xmlNewDocNode(doc_, ns_, mxw::XmlText(localName), nullptr));
  Link(element);
  open_.push_back(element);
}

void MarkupXmlWriter::EndElement() {
  // The root is never popped, so open_.back() stays valid even after surplus calls.
  if (open_.size() > 1) open_.pop_back();
}

void MarkupXmlWriter::SetAttribute(const char* name, std::string_view utf8) {
  xmlNode* element = open_.back();
  xmlAttr* attribute = mxw::Made(xmlNewDocProp(doc_, mxw::XmlText(name), nullptr));
  xmlNode* value = mxw::DictText(doc_, utf8.substr(0, utf8.find('\0')));
  // The attribute is linked by hand: parent, children, last and the sibling pointers must all
  // agree, because libxml2 follows them to write and free the tree.
  value->parent = reinterpret_cast<xmlNode*>(attribute);
  attribute->children = attribute->last = value;
  attribute->parent = element;
  if (xmlAttr* last = element->properties) {
    while (last->next) last = last->next;
    last->next = attribute;
    attribute->prev = last;
  } else {
    element->properties = attribute;
  }
}

void MarkupXmlWriter::SetAttribute(const char* name, const char16_t* value) {
  SetAttribute(name, ks::ToUtf8(ks::WView(value)));
}

void MarkupXmlWriter::SetAttributeInt(const char* name, int value) {
  // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
  // length comes from result.ptr.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  SetAttribute(name, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

void MarkupXmlWriter::SetText(std::string_view utf8) {
  if (utf8.empty()) return;
  Link(mxw::DictText(doc_, utf8));
}

void MarkupXmlWriter::SetText(const char16_t* text) { SetText(ks::ToUtf8(ks::WView(text))); }

}  // namespace ombra
