// KSSharePointDocumentLibrary ("Orvane.KSSharePointLibrary"): one document
// library of a site, by its name and identifier; it makes the document
// objects of its files.
#pragma once

#include "app/iks_reader_workspace.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/src/site_ref.h"
#include "platform/com/comobject.h"

namespace kssplink {

class KSSharePointDocumentLibrary
    : public ks::ComObject<KSSharePointDocumentLibrary, ks::Dual<IKSSharePointDocumentLibrary>,
                           IKSSharePointDocumentLibraryPrivate> {
 public:
  static constexpr bool kApartmentThreaded = true;

  // IKSSharePointDocumentLibrary
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetDocument(BSTR documentName, IDispatch** document) override;
  HRESULT STDMETHODCALLTYPE GetSite(IDispatch** site) override;

  // IKSSharePointDocumentLibraryPrivate
  HRESULT STDMETHODCALLTYPE SetSite(IDispatch* spSite) override;
  HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR libName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetID(BSTR libID) override;
  HRESULT STDMETHODCALLTYPE GetID(BSTR* libID) override;

 private:
  ks::wstring name_;
  ks::wstring id_;
  SiteRef site_;
  ks::ComPtr<IKSReaderWorkspace> workspace_;
};

}  // namespace kssplink
