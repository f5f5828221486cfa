// IDocumentOpener: what a document library's web page asks of the object
// that opens its documents in their application. Only EditDocument and
// EditDocument2 work: they start the main program ("KestranePro.Application")
// and have it open the document from its server address; the others answer
// E_NOTIMPL, and the page falls back on its own handling.
//
//   VARIANT_BOOL opened{};
//   opener->EditDocument2(nullptr, ks::Bstr(u"http://sps/Docs/a.3D").Get(), ks::Variant(), &opened);
//
// Dual without type information: late binding knows ViewDocument,
// ViewDocument2, EditDocument2, CreateNewDocument2 and PromptedOnLastOpen
// (dispids below); CreateNewDocument and EditDocument are reached through
// the interface only. Every result is VARIANT_BOOL.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IDocumentOpener : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE CreateNewDocument(BSTR templateLocation, BSTR defaultSaveLocation,
                                                      VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE EditDocument(BSTR documentLocation, VARIANT progId, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewDocument(BSTR documentLocation, VARIANT progId,
                                                 VARIANT_BOOL* result) = 0;  // 0x60030000
  virtual HRESULT STDMETHODCALLTYPE ViewDocument2(IDispatch* window, BSTR documentLocation, VARIANT progId,
                                                  VARIANT_BOOL* result) = 0;  // 0x60030001
  virtual HRESULT STDMETHODCALLTYPE EditDocument2(IDispatch* window, BSTR documentLocation, VARIANT progId,
                                                  VARIANT_BOOL* result) = 0;  // 0x60030002
  virtual HRESULT STDMETHODCALLTYPE CreateNewDocument2(IDispatch* window, BSTR templateLocation,
                                                       BSTR defaultSaveLocation, VARIANT_BOOL* result) = 0;  // 0x60030003
  virtual HRESULT STDMETHODCALLTYPE PromptedOnLastOpen(VARIANT_BOOL* result) = 0;  // 0x60030004

 protected:
  ~IDocumentOpener() = default;
};
KS_DECLARE_IID(IDocumentOpener, "{D6EE16EE-C063-4CB2-8AFF-EC093AA92525}");
inline constexpr IID IID_IDocumentOpener = ks::IidOf<IDocumentOpener>();

inline constexpr DISPID kViewDocumentDispId = 0x60030000;
inline constexpr DISPID kViewDocument2DispId = 0x60030001;
inline constexpr DISPID kEditDocument2DispId = 0x60030002;
inline constexpr DISPID kCreateNewDocument2DispId = 0x60030003;
inline constexpr DISPID kPromptedOnLastOpenDispId = 0x60030004;
