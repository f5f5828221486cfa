/*
 * Lets native code build a tree from raw nodes, without a COM wrapper for each one. BuildElement
 * makes an element in the document's tree, BuildAppend puts it in place, and the other calls fill
 * it through the same helpers as the DOM methods.
 */
#include "platform/xml/tree_builder.h"

#include "platform/xml/src/dom_objects.h"
#include "platform/xml/src/tree_edit.h"
#include "platform/xml/src/xml_text.h"

namespace ks::xml {

HRESULT BuildElement(IKsXmlDocument* document, wstring_view qualifiedName, wstring_view namespaceUri,
                     xmlNode** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  INativeNode* native = FindNative(document);
  if (!native || native->Native()->type != XML_DOCUMENT_NODE) return E_INVALIDARG;
  return NewElement(native->Owner()->Doc(), Utf8Text(qualifiedName), Utf8Text(namespaceUri), element);
}

// A child of another document is refused here, not copied as insertBefore does.
HRESULT BuildAppend(xmlNode* parent, xmlNode* child) {
  if (!parent || !child || parent->doc != child->doc) return E_INVALIDARG;
  return InsertChild(parent, child, nullptr);
}

// Adds a text node after the existing children, whereas BuildNodeText replaces what an element
// holds.
HRESULT BuildText(xmlNode* parent, wstring_view text) {
  if (!parent || parent->type != XML_ELEMENT_NODE) return E_INVALIDARG;
  const Utf8Text utf8(text);
  xmlNode* node = NewText(parent->doc, utf8.x(), utf8.size());
  if (!node) return E_OUTOFMEMORY;
  LinkChild(parent, node, nullptr);
  return S_OK;
}

HRESULT BuildCData(xmlNode* parent, wstring_view text) {
  if (!parent || parent->type != XML_ELEMENT_NODE) return E_INVALIDARG;
  const Utf8Text utf8(text);
  xmlNode* node = xmlNewCDataBlock(parent->doc, utf8.x(), static_cast<int>(utf8.size()));
  if (!node) return E_OUTOFMEMORY;
  LinkChild(parent, node, nullptr);
  return S_OK;
}

HRESULT BuildAttribute(xmlNode* element, wstring_view name, wstring_view value) {
  if (!element || element->type != XML_ELEMENT_NODE) return E_FAIL;
  return SetElementAttribute(element, Utf8Text(name), Utf8Text(value));
}

HRESULT BuildNodeText(xmlNode* node, wstring_view text) {
  if (!node) return E_INVALIDARG;
  return SetNodeText(node, Utf8Text(text));
}

// Wrap returns a counted reference, which Attach takes over without adding another. A null node
// gives an empty pointer.
ComPtr<IKsXmlNode> NodeObjectOf(xmlNode* node) {
  ComPtr<IKsXmlNode> object;
  if (node) object.Attach(NodeObject::Wrap(node));
  return object;
}

}  // namespace ks::xml
