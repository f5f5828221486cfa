// COWSNewDocument ("Onyxui.OWSNewDocument"): the document opener a
// document library's web page calls when its user chooses to edit a
// document. It has no state; each call stands alone. Late binding is its
// own: five names, and Invoke's argument rules of the page scripts.
#pragma once

#include "docserver/onyxui/idocument_opener.h"
#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"

namespace onyxui {

class COWSNewDocument : public ks::ComObject<COWSNewDocument, IDocumentOpener, IProvideClassInfo> {
 public:
  static constexpr bool kApartmentThreaded = true;

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IDocumentOpener
  HRESULT STDMETHODCALLTYPE CreateNewDocument(BSTR templateLocation, BSTR defaultSaveLocation,
                                              VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE EditDocument(BSTR documentLocation, VARIANT progId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ViewDocument(BSTR documentLocation, VARIANT progId, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ViewDocument2(IDispatch* window, BSTR documentLocation, VARIANT progId,
                                          VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE EditDocument2(IDispatch* window, BSTR documentLocation, VARIANT progId,
                                          VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CreateNewDocument2(IDispatch* window, BSTR templateLocation, BSTR defaultSaveLocation,
                                               VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PromptedOnLastOpen(VARIANT_BOOL* result) override;

  // IProvideClassInfo: this layer has no type information (E_NOTIMPL).
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;
};

}  // namespace onyxui
