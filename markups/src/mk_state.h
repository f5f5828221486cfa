// Ombra_MKState (coclass Ombra_MKState): one markup's element in one saved
// view, with its user id and its numeric id in the graph. It holds no
// reference to the markup: the graph finds it again by id.
#pragma once

#include "markups/iombra_mkstate.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"

namespace ombra {

class Ombra_MKState : public ks::ComObject<Ombra_MKState, IOmbra_MKState> {
 public:
  HRESULT STDMETHODCALLTYPE Set(IUnknown* xmlNode, BSTR name, LONG mkid, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* res) override;
  HRESULT STDMETHODCALLTYPE GetXMLNode(IKsXmlNode** res) override;

 private:
  ks::ComPtr<IKsXmlNode> node_;
  ks::Bstr name_;
  LONG id_ = 0;
};

}  // namespace ombra
