/*
 * Hands out document objects that share the library's workspace, site and identifier. The site
 * sets up the library in the same way as the library sets up its documents: first the parent, then
 * the name and identifier, which are refused with E_PENDING while no site is known.
 */
#include "docserver/kssplink/src/sharepoint_library.h"

#include "docserver/kssplink/src/sharepoint_doc.h"
#include "docserver/kssplink/src/out_text.h"
#include "platform/com/com_guard.h"

namespace kssplink {

HRESULT KSSharePointDocumentLibrary::get_Name(BSTR* pVal) { return CopyText(name_, pVal); }
HRESULT KSSharePointDocumentLibrary::GetID(BSTR* libID) { return CopyText(id_, libID); }

// The reference passes to the caller, who must release it; without a site the output is null and
// the call still succeeds.
HRESULT KSSharePointDocumentLibrary::GetSite(IDispatch** site) {
  if (!site) return E_INVALIDARG;
  *site = site_.Get().Detach();
  return S_OK;
}

HRESULT KSSharePointDocumentLibrary::GetDocument(BSTR documentName, IDispatch** document) {
  if (!document) return E_INVALIDARG;
  *document = nullptr;
  return ks::Guarded([&] {
    ks::ComPtr<KSSharePointDoc> doc = ks::MakeComObject<KSSharePointDoc>();
    if (!doc) return E_OUTOFMEMORY;
    // The library goes in before the name, because SetName refuses a document that has no site
    // yet.
    doc->SetWorkspace(workspace_.Get());
    doc->SetKSSPLibrary(static_cast<IKSSharePointDocumentLibrary*>(this));
    VARIANT_BOOL named = VARIANT_FALSE, identified = VARIANT_FALSE;
    const bool set = SUCCEEDED(doc->SetName(documentName, &named)) && named == VARIANT_TRUE;
    const ks::Bstr id(id_);
    // Only a fully set up document is handed out, its reference passing to the caller. Otherwise
    // the output stays null with S_OK and the new object is released here.
    if (set && SUCCEEDED(doc->SetID(id.Get(), &identified)) && identified == VARIANT_TRUE)
      *document = static_cast<IDispatch*>(static_cast<IKSSharePointDoc*>(doc.Detach()));
    return S_OK;
  });
}

HRESULT KSSharePointDocumentLibrary::SetSite(IDispatch* spSite) {
  // Also accepts null, after which naming the library is refused again.
  site_.Set(spSite);
  return S_OK;
}

HRESULT KSSharePointDocumentLibrary::SetWorkspace(IDispatch* reader) {
  workspace_ = nullptr;
  if (reader) reader->QueryInterface(IID_IKSReaderWorkspace, workspace_.PutVoid());
  return S_OK;
}

HRESULT KSSharePointDocumentLibrary::SetName(BSTR libName, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  if (!site_.IsSet()) return E_PENDING;
  return ks::Guarded([&] {
    name_ = ks::wstring(ks::BstrView(libName));
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KSSharePointDocumentLibrary::SetID(BSTR libID) {
  if (!site_.IsSet()) return E_PENDING;
  return ks::Guarded([&] {
    id_ = ks::wstring(ks::BstrView(libID));
    return S_OK;
  });
}

}  // namespace kssplink
