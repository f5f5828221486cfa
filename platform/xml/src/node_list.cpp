/*
 * Serves a fixed vector of raw nodes through COM and wraps a node only when it is asked for. The
 * reference held on the document keeps the tree, and with it the listed nodes, in memory while the
 * list lives.
 */
#include "platform/xml/src/dom_objects.h"

namespace ks::xml {

NodeListObject::NodeListObject(std::vector<xmlNode*> nodes, DocumentObject* keepAlive)
    : nodes_(std::move(nodes)), owner_(keepAlive) {
  owner_->AddRef();
}

NodeListObject::~NodeListObject() { owner_->Release(); }

HRESULT NodeListObject::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid != IID_IUnknown && riid != IidOf<IKsXmlNodeList>()) return E_NOINTERFACE;
  *out = static_cast<IKsXmlNodeList*>(this);
  AddRef();
  return S_OK;
}

HRESULT NodeListObject::get_length(LONG* length) {
  if (!length) return E_POINTER;
  *length = static_cast<LONG>(nodes_.size());
  return S_OK;
}

HRESULT NodeListObject::get_item(LONG index, IKsXmlNode** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  // In a list of 3, index 3 gives null and S_FALSE, so running past the end is no failure.
  if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return S_FALSE;
  *node = NodeObject::Wrap(nodes_[index]);
  return S_OK;
}

}  // namespace ks::xml
