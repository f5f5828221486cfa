/*
 * Keeps an XML node, a name and an id as one record, which Set replaces together.
 */
#include "markups/src/mk_state.h"

#include "platform/com/com_guard.h"

namespace ombra {

HRESULT Ombra_MKState::Set(IUnknown* xmlNode, BSTR name, LONG mkid, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    ks::ComPtr<IKsXmlNode> node;
    // An object that is no XML node still returns S_OK; only res tells, and the earlier record
    // stays.
    if (!xmlNode || FAILED(xmlNode->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid())) || !node) return S_OK;
    node_ = node;
    name_ = ks::Bstr(ks::BstrView(name));
    id_ = mkid;
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT Ombra_MKState::GetID(LONG* res) {
  if (!res) return E_POINTER;
  *res = id_;
  return S_OK;
}

HRESULT Ombra_MKState::GetXMLNode(IKsXmlNode** res) {
  if (!res) return E_POINTER;
  *res = node_.Get();
  // The caller receives its own reference and must release it.
  if (*res) (*res)->AddRef();
  return S_OK;
}

}  // namespace ombra
