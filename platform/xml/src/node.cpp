#include <cstring>

#include "platform/xml/native.h"
#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/tree_edit.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {
namespace {

// Splits "p:name" into prefix and local name (no prefix: empty).
std::pair<std::string, std::string> SplitName(const std::string& qualified) {
  const size_t colon = qualified.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == qualified.size()) return {{}, qualified};
  return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

// The attribute of `element` named `name` as written ("p:local" or "local").
xmlAttr* FindAttribute(xmlNode* element, const xmlChar* name) {
  for (xmlAttr* a = element->properties; a; a = a->next) {
    const xmlChar* prefix = a->ns ? a->ns->prefix : nullptr;
    // xmlStrQEqual compares "prefix:name" with `name` without building it.
    if (prefix ? xmlStrQEqual(prefix, a->name, name) : SameText(a->name, name)) return a;
  }
  return nullptr;
}

// Sets or replaces a namespace declaration on `element`.
void Declare(xmlNode* element, const std::string& prefix, const xmlChar* uri) {
  for (xmlNs* ns = element->nsDef; ns; ns = ns->next) {
    if (FromX(ns->prefix) == prefix) {
      xmlFree(const_cast<xmlChar*>(ns->href));
      ns->href = xmlStrdup(uri);
      return;
    }
  }
  xmlNewNs(element, uri, prefix.empty() ? nullptr : X(prefix));
}

// True when the document has a DTD, which may make attributes IDs (or is
// no plain XML document).
bool HasDocumentType(const xmlDoc* doc) { return doc->intSubset || doc->extSubset || doc->type != XML_DOCUMENT_NODE; }

// A new attribute without namespace, as xmlSetProp makes it in a document
// without DTD, its value's text built by the library's own rule for short
// texts.
HRESULT AddPlainAttribute(xmlNode* element, const Utf8Text& name, const Utf8Text& value) {
  xmlAttr* attr = xmlNewProp(element, name.x(), nullptr);
  if (!attr) return E_OUTOFMEMORY;
  xmlNode* text = NewText(element->doc, value.x(), std::strlen(reinterpret_cast<const char*>(value.x())));
  if (!text) {
    xmlRemoveProp(attr);
    return E_OUTOFMEMORY;
  }
  text->parent = reinterpret_cast<xmlNode*>(attr);
  attr->children = attr->last = text;
  return S_OK;
}

}  // namespace

NodeObject::NodeObject(xmlNode* node) : node_(node), owner_(static_cast<DocumentObject*>(node->doc->_private)) {
  node_->_private = this;
  owner_->AddRef();
}

NodeObject::~NodeObject() {
  node_->_private = nullptr;
  owner_->Release();
}

IKsXmlNode* NodeObject::Wrap(xmlNode* node) {
  IKsXmlNode* wrapper = nullptr;
  if (node->type == XML_DOCUMENT_NODE) {
    auto* doc = static_cast<DocumentObject*>(node->_private);
    doc->QueryInterface(IidOf<IKsXmlNode>(), reinterpret_cast<void**>(&wrapper));
    return wrapper;
  }
  if (auto* existing = static_cast<NodeObject*>(node->_private)) {
    existing->AddRef();
    return existing;
  }
  return new NodeObject(node);
}

void* NodeObject::FindInterface(REFIID riid) {
  if (riid == IidOf<IKsXmlElement>() && IsElement()) return static_cast<IKsXmlElement*>(this);
  return nullptr;
}

HRESULT NodeObject::get_tagName(BSTR* name) {
  if (!IsElement()) return E_FAIL;
  return get_nodeName(name);
}

HRESULT NodeObject::getAttribute(BSTR name, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!IsElement()) return E_FAIL;
  xmlAttr* attr = FindAttribute(node_, Utf8Text(name).x());
  if (!attr) return S_FALSE;
  // A value of one text, as parsed or set, is read in place.
  if (const xmlNode* only = attr->children; only && !only->next && only->type == XML_TEXT_NODE)
    return ReturnText(only->content ? std::string_view(reinterpret_cast<const char*>(only->content)) : std::string_view(),
                      value);
  return ReturnOwnedText(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attr)), value);
}

bool ReadAttributeText(xmlNode* element, const char* name, std::string& value) {
  value.clear();
  if (!element || element->type != XML_ELEMENT_NODE || !name) return false;
  xmlAttr* attr = FindAttribute(element, reinterpret_cast<const xmlChar*>(name));
  if (!attr) return false;
  if (const xmlNode* only = attr->children; only && !only->next && only->type == XML_TEXT_NODE) {
    value = FromX(only->content);
    return true;
  }
  xmlChar* text = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attr));
  value = FromX(text);
  xmlFree(text);
  return true;
}

HRESULT SetElementAttribute(xmlNode* element, const Utf8Text& qualified, const Utf8Text& text) {
  if (qualified.empty() || !IsQualifiedName(qualified.view(), qualified.x())) return E_INVALIDARG;
  // Most names have no prefix: a new one of those is added at once.
  if (qualified.view().find(':') == std::string_view::npos && qualified.view() != "xmlns" &&
      !HasDocumentType(element->doc) && !FindAttribute(element, qualified.x()))
    return AddPlainAttribute(element, qualified, text);
  const auto [prefix, local] = SplitName(std::string(qualified.view()));
  if (qualified.view() == "xmlns") {
    Declare(element, {}, text.x());
    return S_OK;
  }
  if (prefix == "xmlns") {
    Declare(element, local, text.x());
    return S_OK;
  }
  xmlNs* ns = prefix.empty() ? nullptr : xmlSearchNs(element->doc, element, X(prefix));
  if (xmlAttr* existing = FindAttribute(element, qualified.x())) ns = existing->ns;
  // xmlSetNsProp/xmlSetProp store the value as text (no entity parsing).
  const xmlAttr* set =
      ns ? xmlSetNsProp(element, ns, X(local), text.x()) : xmlSetProp(element, qualified.x(), text.x());
  if (!set) return E_OUTOFMEMORY;
  if (set->children && !set->children->next) KeepShortTextInline(set->children);
  return S_OK;
}

HRESULT NodeObject::setAttribute(BSTR name, BSTR value) {
  if (!IsElement()) return E_FAIL;
  return SetElementAttribute(node_, Utf8Text(name), Utf8Text(value));
}

HRESULT NodeObject::removeAttribute(BSTR name) {
  if (!IsElement()) return E_FAIL;
  xmlAttr* attr = FindAttribute(node_, Utf8Text(name).x());
  if (!attr) return S_FALSE;
  // Kept until the document goes: a wrapper or a selected node list may
  // still refer to it.
  xmlUnlinkNode(reinterpret_cast<xmlNode*>(attr));
  owner_->AddOrphan(reinterpret_cast<xmlNode*>(attr));
  return S_OK;
}

HRESULT NodeObject::get_attributeCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  if (!IsElement()) return E_FAIL;
  for (xmlAttr* a = node_->properties; a; a = a->next) ++*count;
  return S_OK;
}

HRESULT NodeObject::getAttributeAt(LONG index, BSTR* name, BSTR* value) {
  if (name) *name = nullptr;
  if (value) *value = nullptr;
  if (!IsElement()) return E_FAIL;
  xmlAttr* a = node_->properties;
  for (LONG i = 0; a && i < index; ++i) a = a->next;
  if (index < 0 || !a) return E_INVALIDARG;
  std::string qualified = FromX(a->name);
  if (a->ns && a->ns->prefix) qualified = FromX(a->ns->prefix) + ":" + qualified;
  if (name) {
    const HRESULT hr = ReturnText(qualified, name);
    if (FAILED(hr)) return hr;
  }
  if (value) return ReturnOwnedText(xmlNodeGetContent(reinterpret_cast<xmlNode*>(a)), value);
  return S_OK;
}

}  // namespace ks::xml
