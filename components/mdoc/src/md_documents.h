// The documents of the multi-document component as scripts see them: a
// collection (KS_MDDocuments, a snapshot of the hosts in host order) and
// each document (KS_MDDocument). A document keeps the automation workspace
// and its host's key, never the host: once the host is closed every member
// answers E_FAIL and touches nothing of it.
//
//   ks::ComPtr<mdoc::KS_MDDocuments> docs = mdoc::KS_MDDocuments::Snapshot(workspace);
//   LONG count = 0;
//   docs->get_Count(&count);
#pragma once

#include <vector>

#include "app/iks_reader_workspace.h"
#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"

namespace mdoc {

class KS_MDWorkspace;
class KS_MDCompHost;

class KS_MDDocument final : public ks::ComObject<KS_MDDocument, ks::Dual<IKSReaderDocument>, IProvideClassInfo> {
 public:
  static constexpr bool kApartmentThreaded = true;

  // Made by its class object, it belongs to no document set: every member fails.
  KS_MDDocument() : m_hostKey(0) {}
  KS_MDDocument(KS_MDWorkspace* workspace, LONG hostKey);

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_Reader(IDispatch** pVal) override;
  HRESULT STDMETHODCALLTYPE get_ID(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Type(DocumentType* pVal) override;
  HRESULT STDMETHODCALLTYPE GetViewerObject(IDispatch** viewer) override;
  HRESULT STDMETHODCALLTYPE Activate(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetThumbnail(BSTR thumbnailFile, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Rename(BSTR Name, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  LONG HostKey() const { return m_hostKey; }

 private:
  // The host, or null once it was closed (or the component is gone).
  KS_MDCompHost* Host() const;

  ks::ComPtr<KS_MDWorkspace> m_workspace;
  LONG m_hostKey;
};

class KS_MDDocuments final
    : public ks::ComObject<KS_MDDocuments, ks::Dual<IKSReaderDocuments>, IProvideClassInfo> {
 public:
  static constexpr bool kApartmentThreaded = true;

  // A document for every host of the component, in host order.
  static ks::ComPtr<KS_MDDocuments> Snapshot(KS_MDWorkspace* workspace);

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppUnk) override;
  HRESULT STDMETHODCALLTYPE get_item(LONG Index, IKSReaderDocument** pVal) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE New(DocumentType docType, IKSReaderDocument** pVal) override;
  HRESULT STDMETHODCALLTYPE Remove(LONG Index, LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Move(LONG Index, LONG before, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

 private:
  std::vector<ks::ComPtr<KS_MDDocument>> m_documents;
  ks::ComPtr<KS_MDWorkspace> m_workspace;
};

// The document kind of a worksheet type.
DocumentType DocumentTypeOfWorksheet(int worksheetType);

}  // namespace mdoc
