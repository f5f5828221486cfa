// IKSError: one error or warning (a code, a type, the reporting module, a
// title and a description), as carried inside a result between deliverables.
//
// Type 1 marks an error and 2 a warning; other types are stored and carried
// but leave a result's success level alone. Dual interface: the vtable
// below, or late-bound through IDispatch with dispatch ids 1 to 7 in
// declaration order (Code 1 ... SetErrorXmlText 7).
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

struct IKSError : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Code(INT* code) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Code(INT code) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(INT* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(INT type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ModuleName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ModuleName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Title(BSTR title) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Description(BSTR description) = 0;
  // Builds a KSERROR element in fatherDoc (an XML DOM document), not attached
  // to it; a null or non-DOM fatherDoc gives a null node.
  virtual HRESULT STDMETHODCALLTYPE GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) = 0;
  // Fills the error from the root element of an XML text.
  virtual HRESULT STDMETHODCALLTYPE SetErrorXmlText(BSTR xmlText) = 0;

 protected:
  ~IKSError() = default;
};
KS_DECLARE_IID(IKSError, "{A0EF33A0-A1DE-471E-BC0B-7F18B4DC4E40}");
KS_DISPATCH_TABLE(IKSError,
                  ks::DispPropGet<&IKSError::get_Code>(u"Code", 1),
                  ks::DispPropPut<&IKSError::put_Code>(u"Code", 1),
                  ks::DispPropGet<&IKSError::get_Type>(u"Type", 2),
                  ks::DispPropPut<&IKSError::put_Type>(u"Type", 2),
                  ks::DispPropGet<&IKSError::get_ModuleName>(u"ModuleName", 3),
                  ks::DispPropPut<&IKSError::put_ModuleName>(u"ModuleName", 3),
                  ks::DispPropGet<&IKSError::get_Title>(u"Title", 4),
                  ks::DispPropPut<&IKSError::put_Title>(u"Title", 4),
                  ks::DispPropGet<&IKSError::get_Description>(u"Description", 5),
                  ks::DispPropPut<&IKSError::put_Description>(u"Description", 5),
                  ks::DispMethod<&IKSError::GetXmlNode>(u"GetXmlNode", 6),
                  ks::DispMethod<&IKSError::SetErrorXmlText>(u"SetErrorXmlText", 7));
