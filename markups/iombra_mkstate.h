// IOmbra_MKState: how one markup looked in one saved view, its element, its
// user id and its numeric id in the graph. The graph makes them
// (IMarkupGraph::xmlParseMkState) and applies or blends them (Apply,
// Interpolate).
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/xml/dom.h"

struct IOmbra_MKState : IUnknown {
  // res false, and nothing kept, when xmlNode is no IKsXmlNode.
  virtual HRESULT STDMETHODCALLTYPE Set(IUnknown* xmlNode, BSTR name, LONG mkid, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* res) = 0;
  // Null when never set.
  virtual HRESULT STDMETHODCALLTYPE GetXMLNode(IKsXmlNode** res) = 0;

 protected:
  ~IOmbra_MKState() = default;
};
KS_DECLARE_IID(IOmbra_MKState, "{42356847-62BE-483A-8CE1-59F0B1761D70}");
