// IKSMDocComponent's own members.
#include <initializer_list>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "framework/src/ks3_task.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/ui/window.h"

namespace mdoc {

HRESULT KS_MDocComponent::get_FileName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  return Reported(u"KS_MDocComponent::get_FileName", E_FAIL, [&] {
    *pVal = ks::NewBstr(m_descriptor ? ks::WView(m_descriptor->GetSource()) : ks::wstring_view());
    return S_OK;
  });
}

namespace {

// A path as the members take it: at most 259 characters, enclosing quotes removed.
ks::wstring UnquotedPath(BSTR path) {
  ks::wstring text = path ? ks::wstring(ks::BstrView(path)) : ks::wstring();
  if (text.size() > 259) text.resize(259);
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') text = text.substr(1, text.size() - 2);
  return text;
}

// A verb object of the members: the verb and its parameters as given.
KS3_Task MemberTask(const WCHAR* verb, std::initializer_list<ks::wstring> parameters) {
  KS3_Task task;
  task.SetVerb(verb);
  for (const ks::wstring& parameter : parameters) task.AddParameter(ks::wstring_view(parameter));
  return task;
}

ks::wstring MemberText(BSTR text) { return text ? ks::wstring(ks::BstrView(text)) : ks::wstring(); }

}  // namespace

HRESULT KS_MDocComponent::OpenMember(BSTR path, BSTR title, bool readOnly, bool layOut) {
  const ks::wstring file = UnquotedPath(path);
  const ks::wstring name = MemberText(title);
  try {
    KS3_Task task = readOnly ? MemberTask(u"Open", {file, name, u"ReadOnly"}) : MemberTask(u"Open", {file, name});
    if (QuerySaveChanges(GetHwnd())) {
      if (!file.empty()) {
        CloseOpenWorkspace();
        OpenDocument(task);
      } else {
        OpenWithDialog();
      }
    }
  } catch (...) {
    ReportError(name.empty() ? MDocText(kTextCannotOpen).c_str() : MDocFormat(kTextCannotOpenTitled, name.c_str()).c_str());
  }
  if (layOut && m_tabs) m_tabs->OnSize();
  NotifyInterface();
  return S_OK;
}

HRESULT KS_MDocComponent::Open(BSTR path, BSTR title) { return OpenMember(path, title, false, true); }

HRESULT KS_MDocComponent::OpenEx(BSTR path, BSTR title, LONG flags) {
  return OpenMember(path, title, (flags & 1) != 0, false);
}

HRESULT KS_MDocComponent::Import(BSTR path, BSTR title) {
  const ks::wstring file = UnquotedPath(path);
  const ks::wstring name = MemberText(title);
  try {
    KS3_Task task = MemberTask(u"Import", {file, name});
    if (!file.empty()) ImportOrAddDocument(task, false);
    else ImportWithDialog();
  } catch (...) {
    ReportError(name.empty() ? MDocText(kTextCannotImportPackage).c_str()
                             : MDocFormat(kTextCannotImportTitled, name.c_str()).c_str());
  }
  NotifyInterface();
  return S_OK;
}

HRESULT KS_MDocComponent::AddDoc(BSTR path) {
  const ks::wstring file = UnquotedPath(path);
  try {
    KS3_Task task = MemberTask(u"AddDoc", {file});
    if (!file.empty()) ImportOrAddDocument(task, true);
    else AddDocumentWithDialog();
  } catch (...) {
    ReportError(MDocFormat(kTextCannotAdd, file.c_str()).c_str());
  }
  NotifyInterface();
  return S_OK;
}

namespace {

// A member's answer: VARIANT_TRUE or VARIANT_FALSE into a result that may
// not be there.
void PutAnswer(VARIANT_BOOL* result, bool value) {
  if (result) *result = value ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

HRESULT KS_MDocComponent::CopyPasteSnapshot() {
  return Reported(u"KS_MDocComponent::CopyPasteSnapshot", S_OK, [&] {
    CopyPasteSnapshotSource(false);
    return S_OK;
  });
}

HRESULT KS_MDocComponent::CopySnapshot() {
  return Reported(u"KS_MDocComponent::CopySnapshot", S_OK, [&] {
    CopySnapshotSource(false);
    return S_OK;
  });
}

HRESULT KS_MDocComponent::PasteSnapshot() {
  return Reported(u"KS_MDocComponent::PasteSnapshot", S_OK, [&] {
    PasteSnapshotSource();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::CopyPasteVectorSnapshot() {
  return Reported(u"KS_MDocComponent::CopyPasteVectorSnapshot", S_OK, [&] {
    CopyPasteSnapshotSource(true);
    return S_OK;
  });
}

HRESULT KS_MDocComponent::CopyVectorSnapshot() {
  return Reported(u"KS_MDocComponent::CopyVectorSnapshot", S_OK, [&] {
    CopySnapshotSource(true);
    return S_OK;
  });
}

HRESULT KS_MDocComponent::PasteVectorSnapshot() {
  return Reported(u"KS_MDocComponent::PasteVectorSnapshot", S_OK, [&] {
    PasteSnapshotSource();
    return S_OK;
  });
}

void KS_MDocComponent::EndSaveMember() {
  if (ks::ComPtr<IKS_AppPrivate> host = AppPrivate()) host->SetBusy(VARIANT_FALSE);
  NotifyInterface();
}

HRESULT KS_MDocComponent::Save() {
  try {
    SaveVerb();
  } catch (...) {
    ReportErrorById(kTextCannotSave);
  }
  EndSaveMember();
  return S_OK;
}

HRESULT KS_MDocComponent::SaveAs(BSTR path) {
  const ks::wstring file = UnquotedPath(path);
  try {
    KS3_Task task = MemberTask(u"SaveAs", {file});
    if (!file.empty()) SaveAsTask(task);
    else SaveAsWithDialog();
  } catch (...) {
    ReportError(file.empty() ? MDocText(kTextSaveFailed).c_str() : MDocFormat(kTextCannotSaveAs, file.c_str()).c_str());
  }
  EndSaveMember();
  return S_OK;
}

HRESULT KS_MDocComponent::SaveCopy(BSTR path) {
  // The copy's target is always asked for.
  const ks::wstring file = UnquotedPath(path);
  try {
    SaveCopyWithDialog();
  } catch (...) {
    ReportError(file.empty() ? MDocText(kTextSaveFailed).c_str() : MDocFormat(kTextCannotSaveAs, file.c_str()).c_str());
  }
  EndSaveMember();
  return S_OK;
}

HRESULT KS_MDocComponent::RemoveDoc() {
  try {
    if (m_hosts) RemoveDocument(m_workspace ? m_hosts->GetActiveKey() : -1, true);
  } catch (...) {
    ReportErrorById(kTextCannotRemove);
  }
  NotifyInterface();
  return S_OK;
}

HRESULT KS_MDocComponent::NewDoc2D() {
  try {
    NewDocument2D();
  } catch (...) {
    ReportErrorById(kTextCannotCreate);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::NewDoc3D() {
  try {
    NewDocument3D();
  } catch (...) {
    ReportErrorById(kTextCannotCreate);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::SendMail() {
  try {
    SendDocument();
  } catch (...) {
    ReportErrorById(kTextCannotMail);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::ShareDocWizard() {
  return Reported(u"KS_MDocComponent::ShareDocWizard", S_OK, [&] {
    ShareDocument();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::PrintFile(BSTR path, BSTR title) {
  if (!path) return E_INVALIDARG;
  const ks::wstring file = UnquotedPath(path);
  try {
    KS3_Task task = MemberTask(u"PrintFile", {file, MemberText(title)});
    PrintFileTask(task);
  } catch (...) {
    ReportError(MDocFormat(kTextCannotPrintFile, file.c_str()).c_str());
  }
  NotifyInterface();
  return S_OK;
}

HRESULT KS_MDocComponent::Print() {
  try {
    PrintDocument();
  } catch (...) {
    ReportErrorById(kTextCannotPrint);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::PrintRegion() {
  try {
    PrintDocumentRegion();
  } catch (...) {
    ReportErrorById(kTextCannotPrint);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::PrintPreview() {
  try {
    PrintDocumentPreview(false);
  } catch (...) {
    ReportErrorById(kTextCannotPreview);
  }
  return S_OK;
}

HRESULT KS_MDocComponent::LargeToolbars(VARIANT_BOOL large) {
  return Reported(u"KS_MDocComponent::LargeToolbars", S_OK, [&] {
    SetLargeToolbars(large != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT KS_MDocComponent::ClpCopy() {
  return Reported(u"KS_MDocComponent::ClpCopy", S_OK, [&] {
    CopyToClipboard();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::ClpPaste() {
  return Reported(u"KS_MDocComponent::ClpPaste", S_OK, [&] {
    PasteFromClipboard();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::DisplayHelp() {
  ShowHelp();
  return S_OK;
}

// The Office picture and data dialogs come with the Office insertion, whose
// pages they show.
HRESULT KS_MDocComponent::ExecDataDlg() { return E_NOTIMPL; }
HRESULT KS_MDocComponent::ExecImageDlg() { return E_NOTIMPL; }

HRESULT KS_MDocComponent::Stop(VARIANT_BOOL* result) {
  PutAnswer(result, false);
  return Reported(u"KS_MDocComponent::Stop", S_OK, [&] {
    StopCommand();
    return S_OK;
  });
}

HRESULT KS_MDocComponent::Export(BSTR type, BSTR path, VARIANT_BOOL* result) {
  return ExportMember(type, path, result, false);
}

HRESULT KS_MDocComponent::ExportSection(BSTR type, BSTR path, VARIANT_BOOL* result) {
  return ExportMember(type, path, result, true);
}

namespace {

template <class Move>
HRESULT MoveMember(KS_MDocComponent& component, const WCHAR* method, VARIANT_BOOL* result, Move move) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return component.Reported(method, S_OK, [&] {
    PutAnswer(result, move());
    return S_OK;
  });
}

}  // namespace

HRESULT KS_MDocComponent::FirstDocument(VARIANT_BOOL* result) {
  return MoveMember(*this, u"KS_MDocComponent::FirstDocument", result, [&] { return MoveToFirstDocument(); });
}
HRESULT KS_MDocComponent::LastDocument(VARIANT_BOOL* result) {
  return MoveMember(*this, u"KS_MDocComponent::LastDocument", result, [&] { return MoveToLastDocument(); });
}
HRESULT KS_MDocComponent::NextDocument(VARIANT_BOOL* result) {
  return MoveMember(*this, u"KS_MDocComponent::NextDocument", result, [&] { return MoveToNextDocument(); });
}
HRESULT KS_MDocComponent::PrevDocument(VARIANT_BOOL* result) {
  return MoveMember(*this, u"KS_MDocComponent::PrevDocument", result, [&] { return MoveToPrevDocument(); });
}

HRESULT KS_MDocComponent::Close() {
  return Reported(u"KS_MDocComponent::Close", S_OK, [&] {
    if (QuerySaveChanges(GetHwnd())) {
      CloseOpenWorkspace();
      OnClose();
    }
    return S_OK;
  });
}

HRESULT KS_MDocComponent::CloseWorkspace() {
  return Reported(u"KS_MDocComponent::CloseWorkspace", S_OK, [&] {
    if (QuerySaveChanges(GetHwnd())) {
      CloseOpenWorkspace();
      NotifyInterface();
    }
    return S_OK;
  });
}

HRESULT KS_MDocComponent::GetDocumentName(BSTR* name) {
  if (!name) return E_INVALIDARG;
  *name = nullptr;
  return Reported(u"KS_MDocComponent::GetDocumentName", S_OK, [&] {
    *name = ks::NewBstr(m_descriptor ? ks::WView(m_descriptor->GetTitle()) : ks::wstring_view());
    return S_OK;
  });
}

HRESULT KS_MDocComponent::GetActiveComponent(IUnknown** component) {
  if (!component) return E_INVALIDARG;
  *component = nullptr;
  return Reported(u"KS_MDocComponent::GetActiveComponent", S_OK, [&] {
    if (KS_MDCompHost* host = GetActiveHost(); host && host->GetComponent()) {
      *component = host->GetComponent();
      (*component)->AddRef();
    }
    return S_OK;
  });
}

HRESULT KS_MDocComponent::GetWorkspace(IDispatch** workspace) {
  if (!workspace) return E_INVALIDARG;
  *workspace = nullptr;
  return Reported(u"KS_MDocComponent::GetWorkspace", S_OK, [&] {
    if (m_workspace) {
      *workspace = static_cast<IKSReaderWorkspace*>(m_workspace.Get());
      (*workspace)->AddRef();
    }
    return S_OK;
  });
}

HRESULT KS_MDocComponent::DocumentOfHost(KS_MDCompHost* host, IDispatch** document) {
  if (!host || host->GetUID() == GUID{} || !m_workspace) return E_FAIL;
  ks::ComPtr<IKSReaderDocuments> documents;
  LONG count = 0;
  if (FAILED(m_workspace->get_Documents(documents.Put())) || !documents || FAILED(documents->get_Count(&count)))
    return E_FAIL;
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKSReaderDocument> each;
    ks::Bstr id;
    if (FAILED(documents->get_item(i, each.Put())) || !each || FAILED(each->get_ID(id.Out())) || !id.Get()) continue;
    CLSID uid{};
    if (FAILED(CLSIDFromString(id.Get(), &uid)) || uid != host->GetUID()) continue;
    *document = each.Detach();
    return S_OK;
  }
  return E_FAIL;
}

HRESULT KS_MDocComponent::FindDocument(VARIANT document, IDispatch** ppdispDocument) {
  if (!ppdispDocument) return E_INVALIDARG;
  *ppdispDocument = nullptr;
  return Reported(u"KS_MDocComponent::FindDocument", E_FAIL,
                  [&] { return DocumentOfHost(FindHost(document), ppdispDocument); });
}

HRESULT KS_MDocComponent::GetActiveDocument(IDispatch** ppdispDocument) {
  if (!ppdispDocument) return E_INVALIDARG;
  *ppdispDocument = nullptr;
  return Reported(u"KS_MDocComponent::GetActiveDocument", E_FAIL,
                  [&] { return DocumentOfHost(GetActiveHost(), ppdispDocument); });
}

HRESULT KS_MDocComponent::GotoDocument(VARIANT document, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return Reported(u"KS_MDocComponent::GotoDocument", S_OK, [&] {
    if (KS_MDCompHost* host = FindHost(document))
      *result = ActivateDocument(host->GetKey()) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT KS_MDocComponent::HostDocumentViewer(VARIANT document, LONG hwndParent) {
  if (!hwndParent) return E_INVALIDARG;
  return Reported(u"KS_MDocComponent::HostDocumentViewer", S_OK, [&] {
    // The VARIANT's string is read whatever its type says.
    const WCHAR* uid = document.vt == VT_BSTR && document.bstrVal ? document.bstrVal : u"";
    KS_MDCompHost* host = m_hosts && m_workspace ? m_hosts->FindByUIDText(uid) : nullptr;
    HWND parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(hwndParent)));
    if (host && IsWindow(parent)) {
      host->MoveViewerInto(parent);
      host->DemandLoad();
    }
    return S_OK;
  });
}

HRESULT KS_MDocComponent::GetHasChanged(VARIANT_BOOL* changed) {
  if (!changed) return E_INVALIDARG;
  *changed = HasChanges() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_MDocComponent::HasDocumentSaved(VARIANT_BOOL* saved) {
  if (!saved) return E_INVALIDARG;
  *saved = m_saved ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Check-out and check-in work on the document-server site of a document
// opened from a document library; the component's calls into that site are
// not built yet.
HRESULT KS_MDocComponent::CheckOut() { return E_NOTIMPL; }
HRESULT KS_MDocComponent::CheckIn() { return E_NOTIMPL; }

}  // namespace mdoc
