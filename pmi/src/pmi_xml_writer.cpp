/*
 * Builds an element tree by hanging raw libxml2 nodes under one root made through the DOM. The
 * stack open_ holds the elements being written: BeginElement pushes, EndElement pops down to the
 * root, and attributes, text and children go to the top entry. The first BeginElement must
 * therefore come before any other writing call.
 */
#include "pmi/src/pmi_xml_writer.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <libxml/dict.h>

#include "platform/base/winerror.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/xml/fragment_scope.h"
#include "platform/xml/native.h"
#include "utility/vel_com_error.h"
#include "utility/vel_number_text.h"

namespace pmi {
namespace pmi_xml_writer_detail {

constexpr size_t kMaxIndentTabs = 50;

// Turns the null of a failed libxml2 allocation into an exception, so calls can be nested. It
// takes no ownership of the pointer.
template <class T>
T* Made(T* made) {
  if (!made) throw VelComError(E_OUTOFMEMORY);
  return made;
}

const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// The UTF-8 form of a UTF-16 text cut at its first NUL, on the stack when
// it is short ASCII (every name, most values).
class Utf8Of {
 public:
  explicit Utf8Of(std::u16string_view text) {
    text = text.substr(0, text.find(u'\0'));
    // The strict comparison leaves room for the terminator: 63 ASCII characters fit the 64-byte
    // array, 64 go to heap_.
    if (text.size() < sizeof inline_ &&
        std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
      std::copy(text.begin(), text.end(), inline_);
      inline_[text.size()] = '\0';
      view_ = std::string_view(inline_, text.size());
      return;
    }
    heap_ = ks::ToUtf8(text);
    view_ = heap_;
  }
  // view_ may point into this object's own inline_, so a copied view would refer to the source's
  // buffer.
  Utf8Of(const Utf8Of&) = delete;
  Utf8Of& operator=(const Utf8Of&) = delete;

  std::string_view view() const { return view_; }
  const xmlChar* x() const { return XmlText(view_.data()); }  // NUL-terminated

 private:
  char inline_[64];
  std::string heap_;
  std::string_view view_;
};

}  // namespace pmi_xml_writer_detail

namespace pxw = pmi_xml_writer_detail;

PmiXmlWriter::PmiXmlWriter(int baseIndent) : baseIndent_(baseIndent), document_(ks::xml::FragmentScope::Current()) {
  if (!document_) {
    VelCheck(KsXmlCreateDocument(document_.Put()), ks::IidOf<IKsXmlDocument>());
    document_->put_preserveWhiteSpace(VARIANT_TRUE);
  }
  xmlNode* native = ks::xml::NativeNode(document_.Get());
  if (!native || native->type != XML_DOCUMENT_NODE) throw VelComError(E_UNEXPECTED, ks::IidOf<IKsXmlDocument>());
  // doc_ is a borrowed pointer; document_ keeps the tree behind it alive.
  doc_ = reinterpret_cast<xmlDoc*>(native);
  // Every libxml2 call that frees or replaces a string checks the
  // dictionary first.
  if (!doc_->dict) doc_->dict = pxw::Made(xmlDictCreate());
}

// Needs a non-empty open_; the callers check that first.
void PmiXmlWriter::Link(xmlNode* node) { ks::xml::LinkLastChild(open_.back(), node); }

void PmiXmlWriter::Indent() {
  // The sum is clamped at 0 before the cast, since a negative one would become a huge size_t. With
  // base indent 3 and only the root open, this gives 4 tabs.
  const size_t tabs = std::min(static_cast<size_t>(std::max(0, static_cast<int>(open_.size()) + baseIndent_)),
                               pxw::kMaxIndentTabs);
  // Entry i is a line feed and i tabs, made on first need: a first call with 4 tabs fills entries
  // 0 to 4.
  while (indents_.size() <= tabs) {
    std::string text(indents_.size() + 1, '\t');
    text.front() = '\n';
    indents_.push_back(pxw::Made(xmlDictLookup(doc_->dict, pxw::XmlText(text.c_str()), static_cast<int>(text.size()))));
  }
  xmlNode* node = pxw::Made(xmlNewDocTextLen(doc_, nullptr, 0));
  // The string is shared by every indent of this depth and must not be written through this
  // pointer. libxml2 does not free it with the node, because the document's dictionary owns it.
  node->content = const_cast<xmlChar*>(indents_[tabs]);
  Link(node);
}

xmlNode* PmiXmlWriter::NewText(std::string_view utf8) { return pxw::Made(ks::xml::NewTextNode(doc_, utf8)); }

void PmiXmlWriter::BeginElement(std::u16string_view name) {
  if (open_.empty()) {
    VelCheck(document_->createElementNS(ks::Bstr(name), nullptr, root_.Put()), ks::IidOf<IKsXmlDocument>());
    xmlNode* native = root_ ? ks::xml::NativeNode(root_.Get()) : nullptr;
    if (!native) throw VelComError(E_UNEXPECTED, ks::IidOf<IKsXmlElement>());
    open_.push_back(native);
    return;
  }
  const pxw::Utf8Of utf8(name);
  // Indent comes before Link so that the line break precedes the element, and before the push so
  // that the depth counted is the parent's.
  Indent();
  xmlNode* element = pxw::Made(xmlNewDocNode(doc_, nullptr, utf8.x(), nullptr));
  Link(element);
  open_.push_back(element);
}

void PmiXmlWriter::EndElement() {
  if (open_.size() > 1) open_.pop_back();
}

void PmiXmlWriter::SetAttributeUtf8(std::u16string_view name, std::string_view utf8) {
  if (open_.empty()) throw VelComError(E_UNEXPECTED, ks::IidOf<IKsXmlElement>());
  xmlNode* element = open_.back();
  const pxw::Utf8Of qualified(name);
  // The value node has no owner until an attribute takes it, so the failure path below must free
  // it.
  xmlNode* value = NewText(utf8);
  xmlAttr* last = nullptr;
  // Only attributes without a namespace can match. If none does, last is left at the tail, where
  // the new attribute is appended.
  for (xmlAttr* a = element->properties; a; a = a->next) {
    if (!a->ns && xmlStrEqual(a->name, qualified.x())) {
      xmlFreeNodeList(a->children);
      value->parent = reinterpret_cast<xmlNode*>(a);
      a->children = a->last = value;
      return;
    }
    last = a;
  }
  // Created without a parent element, the attribute is not in any list yet, so its parent, sibling
  // and child links are all set by hand below.
  xmlAttr* attribute = xmlNewDocProp(doc_, qualified.x(), nullptr);
  if (!attribute) {
    xmlFreeNode(value);
    throw VelComError(E_OUTOFMEMORY);
  }
  value->parent = reinterpret_cast<xmlNode*>(attribute);
  attribute->children = attribute->last = value;
  attribute->parent = element;
  attribute->prev = last;
  if (last) last->next = attribute;
  else element->properties = attribute;
}

void PmiXmlWriter::SetAttribute(std::u16string_view name, std::u16string_view value) {
  const pxw::Utf8Of utf8(value);
  SetAttributeUtf8(name, utf8.view());
}

void PmiXmlWriter::SetAttributeInt(std::u16string_view name, int value) {
  // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room and
  // its error code needs no check.
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  SetAttributeUtf8(name, std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

void PmiXmlWriter::SetAttributeDouble(std::u16string_view name, double value) {
  char text[kVelDoublesRoom];
  SetAttributeUtf8(name, std::string_view(text, VelFormatDoubles({value}, text)));
}

void PmiXmlWriter::SetTextUtf8(std::string_view utf8) {
  // Indent nodes count as children too, so text is refused once a child element has been begun.
  if (open_.empty() || open_.back()->children) throw VelComError(E_UNEXPECTED, ks::IidOf<IKsXmlNode>());
  if (!utf8.empty()) Link(NewText(utf8));
}

void PmiXmlWriter::SetNodeText(std::u16string_view text) {
  const pxw::Utf8Of utf8(text);
  SetTextUtf8(utf8.view());
}

void PmiXmlWriter::WriteDouble3(double a, double b, double c) {
  char text[kVelDoublesRoom];
  SetTextUtf8(std::string_view(text, VelFormatDoubles({a, b, c}, text)));
}

void PmiXmlWriter::AppendNode(IKsXmlNode* node) {
  if (!node) throw VelComError(E_POINTER, ks::IidOf<IKsXmlNode>());
  // With just the root open, the indent, which goes to the top of open_, and the node, which goes
  // to root_, land in the same element.
  if (open_.size() != 1) throw VelComError(E_UNEXPECTED, ks::IidOf<IKsXmlNode>());
  Indent();
  VelCheck(root_->appendChild(node, nullptr), ks::IidOf<IKsXmlNode>());
}

}  // namespace pmi
