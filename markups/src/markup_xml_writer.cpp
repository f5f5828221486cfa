#include "markups/src/markup_xml_writer.h"

#include <algorithm>
#include <charconv>

#include "platform/base/winerror.h"
#include "platform/com/bstr.h"
#include "platform/xml/native.h"
#include "utility/vel_com_error.h"

namespace ombra {
namespace markup_xml_writer_detail {

constexpr size_t kMaxIndentTabs = 50;

const xmlChar* XmlText(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

template <class T>
T* Made(T* made) {
  if (!made) throw VelComError(E_OUTOFMEMORY);
  return made;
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
  open_.push_back(native);
}

void MarkupXmlWriter::Link(xmlNode* node) {
  xmlNode* parent = open_.back();
  // Linked by hand: xmlAddChild would merge neighbouring text nodes.
  node->parent = parent;
  node->prev = parent->last;
  if (parent->last) parent->last->next = node;
  else parent->children = node;
  parent->last = node;
}

void MarkupXmlWriter::BeginElement(const char* localName) {
  // A line feed and a tab per open element.
  std::string indent(1 + std::min(open_.size(), mxw::kMaxIndentTabs), '\t');
  indent[0] = '\n';
  Link(mxw::Made(xmlNewDocTextLen(doc_, mxw::XmlText(indent), static_cast<int>(indent.size()))));
  xmlNode* element = mxw::Made(xmlNewDocNode(doc_, ns_, mxw::XmlText(localName), nullptr));
  Link(element);
  open_.push_back(element);
}

void MarkupXmlWriter::EndElement() {
  if (open_.size() > 1) open_.pop_back();
}

void MarkupXmlWriter::SetAttribute(const char* name, std::string_view utf8) {
  const std::string value(utf8.substr(0, utf8.find('\0')));
  mxw::Made(xmlNewProp(open_.back(), mxw::XmlText(name), mxw::XmlText(value)));
}

void MarkupXmlWriter::SetAttribute(const char* name, const char16_t* value) {
  SetAttribute(name, ks::ToUtf8(ks::WView(value)));
}

void MarkupXmlWriter::SetAttributeInt(const char* name, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  SetAttribute(name, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

void MarkupXmlWriter::SetText(std::string_view utf8) {
  if (utf8.empty()) return;
  Link(mxw::Made(xmlNewDocTextLen(doc_, reinterpret_cast<const xmlChar*>(utf8.data()), static_cast<int>(utf8.size()))));
}

void MarkupXmlWriter::SetText(const char16_t* text) { SetText(ks::ToUtf8(ks::WView(text))); }

}  // namespace ombra
