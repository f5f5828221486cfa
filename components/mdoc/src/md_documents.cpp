/*
 * Scripts reach documents here through keys that are resolved again on each call: from the
 * workspace to its component, to the host manager, to the host. Name, viewer and activation come
 * from the host, while ID, type and thumbnail come from the worksheet that carries the host's UID.
 * Work on a host or on the component mostly runs as a lambda inside the component's Reported, with
 * the out value cleared beforehand. The collection is a fixed list of such documents: New and
 * Remove change the component, not the list.
 */
#include "components/mdoc/src/md_documents.h"

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/com_guard.h"
#include "platform/com/enumvariant.h"
#include "components/mdoc/src/mdoc_texts.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "workspace/iworkspace.h"

namespace mdoc {
namespace {

constexpr HRESULT kHostGone = E_FAIL;

// The worksheet of a host in the current workspace; VelComError(E_POINTER)
// when it has none.
ks::ComPtr<IWorksheet> WorksheetOf(KS_MDWorkspace& workspace, const KS_MDCompHost& host) {
  // Results of the calls are not looked at one by one. No workspace, no worksheet collection and
  // no match all leave worksheet null, so the one test before the return covers them, and callers
  // can use the result without a null check.
  IWorkspace* current = workspace.GetWorkspace();
  ks::ComPtr<IWorksheets> worksheets;
  ks::ComPtr<IWorksheet> worksheet;
  if (current) current->GetWorksheets(worksheets.Put());
  if (worksheets) worksheets->Find(ks::Bstr(GuidText(host.GetUID())).Get(), worksheet.Put());
  if (!worksheet) throw VelComError(E_POINTER);
  return worksheet;
}

// A count of 0 tells Automation clients that no type information can be fetched from the object.
HRESULT NoTypeInfo(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

}  // namespace

// Several worksheet types fall into one kind: 5 gives ksOrbisDocumentType and 6 gives
// ksPloverDocumentType. Any number outside 1 to 8, 0 included, is unknown.
DocumentType DocumentTypeOfWorksheet(int worksheetType) {
  switch (worksheetType) {
    case 1:
    case 5:
    case 8: return ksOrbisDocumentType;
    case 2:
    case 3:
    case 4:
    case 6: return ksPloverDocumentType;
    case 7: return ksOtherDocumentType;
    default: return ksUnknownDocumentType;
  }
}

KS_MDDocument::KS_MDDocument(KS_MDWorkspace* workspace, LONG hostKey) : m_workspace(workspace), m_hostKey(hostKey) {}

// Each link may be null; a document made without a workspace stops at the first. The pointer is
// borrowed for the current call and must not be stored, because only a new lookup by key notices
// that the host has been closed.
KS_MDCompHost* KS_MDDocument::Host() const {
  KS_MDocComponent* component = m_workspace ? m_workspace->Component() : nullptr;
  KS_MDCompHostMgr* hosts = component ? component->GetHostManager() : nullptr;
  return hosts ? hosts->FindByKey(m_hostKey) : nullptr;
}

HRESULT KS_MDDocument::GetTypeInfoCount(UINT* count) { return NoTypeInfo(count); }

HRESULT KS_MDDocument::get_Name(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::get_Name", S_OK, [&] {
    *pVal = ks::NewBstr(host->GetName());
    return S_OK;
  });
}

HRESULT KS_MDDocument::put_Name(BSTR newVal) {
  if (!newVal) return E_INVALIDARG;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::put_Name", S_OK, [&] {
    // The host's name and the tab's caption are set in two separate steps, so both are needed to
    // keep them equal. Rename takes another path and leaves the change to the component's
    // SetDocumentName.
    host->SetName(newVal);
    host->GetParentComponent()->SetDocumentTabText(host, newVal);
    return S_OK;
  });
}

HRESULT KS_MDDocument::get_Reader(IDispatch** pVal) {
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT KS_MDDocument::get_ID(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::get_ID", S_OK, [&] {
    ks::Bstr id;
    // The text is received in a local first and handed over only after the check, so a failure
    // leaves the caller with null.
    VelCheck(WorksheetOf(*m_workspace, *host)->get_UniqueID(id.Out()));
    *pVal = id.Detach();
    return S_OK;
  });
}

HRESULT KS_MDDocument::get_Type(DocumentType* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = ksUnknownDocumentType;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::get_Type", S_OK, [&] {
    WorksheetType type = WorksheetTypeUnknown;
    VelCheck(WorksheetOf(*m_workspace, *host)->get_Type(&type));
    *pVal = DocumentTypeOfWorksheet(type);
    return S_OK;
  });
}

HRESULT KS_MDDocument::GetViewerObject(IDispatch** viewer) {
  if (!viewer) return E_INVALIDARG;
  *viewer = nullptr;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::GetViewerObject", E_FAIL, [&] {
    // Loading comes first, since the control is asked for right after it. Detach passes the
    // reference to the caller, who has to release it.
    host->DemandLoad();
    *viewer = host->GetControl().Detach();
    return S_OK;
  });
}

HRESULT KS_MDDocument::Activate(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::Activate", S_OK, [&] {
    // The result turns true only after this call has returned, so an exception leaves it false.
    host->Activate(true);
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_MDDocument::GetThumbnail(BSTR thumbnailFile, VARIANT_BOOL* result) {
  if (!thumbnailFile || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  return host->GetParentComponent()->Reported(u"KS_MDDocument::GetThumbnail", E_FAIL, [&] {
    VelCheck(WorksheetOf(*m_workspace, *host)->SaveThumbnail(thumbnailFile, result));
    return S_OK;
  });
}

// Once the host is found the call answers S_OK whatever happens, so the script must read the
// result to learn whether the name changed. A null Name counts as the empty name, while put_Name
// refuses null.
HRESULT KS_MDDocument::Rename(BSTR Name, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS_MDCompHost* host = Host();
  if (!host) return kHostGone;
  // A renaming that fails ends with false, without a report.
  try {
    if (host->GetParentComponent()->SetDocumentName(host->GetKey(), Name ? Name : u"")) *result = VARIANT_TRUE;
  } catch (...) {
  }
  return S_OK;
}

HRESULT KS_MDDocument::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

// First and Next take no position, so the manager itself keeps the place of the walk; the loop
// body must not start another walk. A null workspace or a missing component gives an empty
// collection, not an error.
ks::ComPtr<KS_MDDocuments> KS_MDDocuments::Snapshot(KS_MDWorkspace* workspace) {
  ks::ComPtr<KS_MDDocuments> documents = ks::MakeComObject<KS_MDDocuments>();
  documents->m_workspace = workspace;
  KS_MDocComponent* component = workspace ? workspace->Component() : nullptr;
  if (KS_MDCompHostMgr* hosts = component ? component->GetHostManager() : nullptr)
    for (KS_MDCompHost* host = hosts->First(); host; host = hosts->Next())
      documents->m_documents.push_back(ks::MakeComObject<KS_MDDocument>(workspace, host->GetKey()));
  return documents;
}

HRESULT KS_MDDocuments::GetTypeInfoCount(UINT* count) { return NoTypeInfo(count); }

HRESULT KS_MDDocuments::get__NewEnum(IUnknown** ppUnk) {
  if (!ppUnk) return E_INVALIDARG;
  *ppUnk = nullptr;
  return ks::Guarded([&] {
    // The enumerator gets a list of its own, in snapshot order. Filling it can throw, which is why
    // it happens inside Guarded: no exception may cross a COM call.
    std::vector<ks::Variant> items;
    for (const auto& document : m_documents) items.emplace_back(static_cast<IDispatch*>(document.Get()));
    return ks::CreateEnumVariant(std::move(items), ppUnk);
  });
}

// Counted from 1: with 3 documents, 1 to 3 are valid and 3 reads element 2. An index of 0 or below
// gives E_INVALIDARG, 4 gives E_FAIL. Testing the sign first keeps a negative index from becoming
// a huge size_t.
HRESULT KS_MDDocuments::get_item(LONG Index, IKSReaderDocument** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (Index <= 0) return E_INVALIDARG;
  if (static_cast<size_t>(Index) > m_documents.size()) return E_FAIL;
  // The copy takes a reference of its own and Detach gives that one to the caller; the collection
  // keeps its own.
  ks::ComPtr<KS_MDDocument> document = m_documents[static_cast<size_t>(Index - 1)];
  *pVal = document.Detach();
  return S_OK;
}

// This is the size of the snapshot, which stays the same after New or Remove.
HRESULT KS_MDDocuments::get_Count(LONG* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = static_cast<LONG>(m_documents.size());
  return S_OK;
}

// On success the out pointer is still null, so a caller must not use it just because the call
// answered S_OK.
HRESULT KS_MDDocuments::New(DocumentType docType, IKSReaderDocument** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  KS_MDocComponent* component = m_workspace ? m_workspace->Component() : nullptr;
  if (!component) return E_FAIL;
  // Scripts find the new document through a fresh Documents collection.
  return component->Reported(u"KS_MDDocuments::New", S_OK, [&] {
    if (docType == 1) component->NewDocument3D();
    else if (docType == 2) component->NewDocument2D();
    else throw VelError(MDocText(kTextCannotCreateKind).c_str());
    return S_OK;
  });
}

// Positions do not shift after a removal, because the list keeps its entry. With 3 documents,
// Remove(2) addresses the one that item 3 returns; the same call again after its host has closed
// finds no host for the key.
HRESULT KS_MDDocuments::Remove(LONG Index, LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS_MDocComponent* component = m_workspace ? m_workspace->Component() : nullptr;
  if (!component) return E_FAIL;
  return component->Reported(u"KS_MDDocuments::Remove", S_OK, [&] {
    // Counted from 0 here, unlike item.
    if (Index < 0 || static_cast<size_t>(Index) >= m_documents.size()) throw VelComError(E_INVALIDARG);
    // A document whose host was closed meanwhile removes nothing.
    KS_MDCompHostMgr* hosts = component->GetHostManager();
    const LONG key = m_documents[static_cast<size_t>(Index)]->HostKey();
    // The key is checked against the live hosts because the snapshot can be older than the last
    // closing.
    if (!hosts || !hosts->FindByKey(key)) throw VelComError(E_FAIL);
    *result = component->RemoveDocument(key, (Flags & 2) != 0) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

// Moving a document of the collection is not offered: the document menu's
// Reorder puts documents in a new order.
HRESULT KS_MDDocuments::Move(LONG, LONG, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT KS_MDDocuments::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

}  // namespace mdoc
