// The document list of the multi-document component: one worksheet, one
// host and one tab per document, kept in step when documents are made,
// removed, renamed or put in a new order, and the moves from one document
// to the next in the host manager's order.
#include <memory>
#include <vector>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_document_dialogs.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_workspace_calls.h"
#include "components/mdoc/src/mdoc_component.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "platform/com/bstr.h"
#include "platform/ui/message_box.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {
namespace {

bool NewDocumentOfType(KS_MDocComponent& component, int worksheetType) {
  KS_MDCompHost* host = component.NewWorksheetHost(worksheetType, MDocText(kTextNewDocumentName).c_str());
  IWorkspace* workspace = component.GetCurrentWorkspace();
  if (!host || !host->GetComponent()) component.RaiseWorkspaceError(kTextNewDocumentFailed, workspace);
  if (worksheetType == WorksheetTypePloverXML) CallByName(host->GetComponent(), u"New");
  ks::Bstr folder;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (workspace) workspace->GetWorkingFolder(folder.Out(), &ok);
  if (ok) host->SetWorkingFolder(folder.Get());
  component.ActivateDocument(host->GetKey());
  component.SetChangedFlag(true);
  return true;
}

ks::ComPtr<IWorksheet> WorksheetNamed(IWorkspace* workspace, const ks::wstring& name) {
  ks::ComPtr<IWorksheet> worksheet;
  if (workspace) workspace->GetWorksheet(ks::Bstr(name).Get(), worksheet.Put());
  return worksheet;
}

ks::wstring UniqueIdOf(IWorksheet* worksheet) {
  ks::Bstr uid;
  if (worksheet) worksheet->get_UniqueID(uid.Out());
  return TextOf(uid.Get());
}

}  // namespace

bool KS_MDocComponent::NewDocument2D() { return NewDocumentOfType(*this, WorksheetTypePloverXML); }

bool KS_MDocComponent::NewDocument3D() { return NewDocumentOfType(*this, WorksheetTypeOrbisXML); }

bool KS_MDocComponent::RemoveDocument(LONG key, bool confirm) {
  KS_MDCompHost* host = m_hosts ? m_hosts->FindByKey(key) : nullptr;
  if (!host) return false;
  if (m_hosts->GetCount() <= 1) return QuerySaveChanges(GetHwnd()) && CloseOpenWorkspace();
  if (confirm) {
    const ks::wstring question = MDocFormat(kTextRemoveQuestion, host->GetName().c_str());
    if (VelMessageDlg(this, question.c_str(), MDocText(kTextRemoveTitle).c_str(), static_cast<const WCHAR*>(nullptr),
                      MB_YESNO | MB_ICONEXCLAMATION)
            .DoModal() != IDYES)
      return false;
  }
  CallByName(host->GetComponent(), u"Close");
  SelectNeighbourAndRemoveTab(host);
  std::unique_ptr<KS_MDCompHost> closed = m_hosts->CloseDocument(host);
  if (!closed) return false;
  closed.reset();
  m_changed = true;
  return true;
}

bool KS_MDocComponent::SelectNeighbourAndRemoveTab(KS_MDCompHost* host) {
  if (!host || !m_hosts) return false;
  KS_MDCompHost* previous = nullptr;
  KS_MDCompHost* neighbour = nullptr;
  for (KS_MDCompHost* each = m_hosts->First(); each; previous = each, each = m_hosts->Next()) {
    if (each->GetKey() != host->GetKey()) continue;
    neighbour = previous ? previous : m_hosts->Next();
    break;
  }
  const LONG key = host->GetKey();
  if (neighbour) ActivateDocument(neighbour->GetKey());
  if (m_tabs) m_tabs->RemoveTab(key);
  return true;
}

bool KS_MDocComponent::RenameDocument(LONG key) {
  KS_MDCompHost* host = m_hosts ? m_hosts->FindByKey(key) : nullptr;
  if (!host) return false;
  IWorkspace* workspace = GetCurrentWorkspace();
  ks::ComPtr<IWorksheet> own = WorksheetNamed(workspace, host->GetName());
  if (!own) RaiseWorkspaceError(kTextRenameFailed, workspace);
  KS_MDRenameDocDlg dialog(this, own.Get());
  dialog.SetCurrentName(host->GetName().c_str());
  if (dialog.DoModal() == IDCANCEL) return false;
  const ks::wstring name = dialog.GetNewName();
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(workspace);
  ks::ComPtr<IWorksheet> found;
  if (worksheets) worksheets->Find(ks::Bstr(name).Get(), found.Put());
  if (found && UniqueIdOf(found.Get()) != UniqueIdOf(own.Get())) {
    MessageBoxW(GetHwnd(), MDocText(kTextNameTaken).c_str(), MDocText(kTextRenameTitle).c_str(), MB_ICONERROR);
    return false;
  }
  return SetDocumentName(key, name.c_str());
}

bool KS_MDocComponent::SetDocumentName(LONG key, const WCHAR* name) {
  KS_MDCompHost* host = m_hosts ? m_hosts->FindByKey(key) : nullptr;
  if (!host) return false;
  IWorkspace* workspace = GetCurrentWorkspace();
  ks::ComPtr<IWorksheet> worksheet = WorksheetNamed(workspace, host->GetName());
  if (!worksheet) RaiseWorkspaceError(kTextRenameFailed, workspace);
  VARIANT_BOOL renamed = VARIANT_FALSE;
  worksheet->SetName(ks::Bstr(name ? name : u"").Get(), &renamed);
  if (!renamed) RaiseWorkspaceError(kTextRenameFailed, workspace);
  host->SetName(WorksheetName(worksheet.Get()).c_str());
  m_changed = true;
  return true;
}

bool KS_MDocComponent::ReorderDocuments(LONG key) {
  IWorkspace* workspace = GetCurrentWorkspace();
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(workspace);
  if (!worksheets) RaiseWorkspaceError(kTextReorderFailed, workspace);
  std::vector<KS3_DocumentEntry> list;
  BuildWorksheetList(worksheets.Get(), list, true);
  KS_MDReorderDocsDlg dialog(this);
  dialog.SetEntries(&list, m_tabs ? m_tabs->FindTabIndex(key) : -1);
  if (dialog.DoModal() != IDOK || !dialog.Moved()) return false;
  const int row = dialog.GetRememberedRow();
  if (row < 0 || static_cast<size_t>(row) >= list.size()) throw VelError(MDocText(kTextReorderFailed).c_str());
  KS_MDCompHost* chosen = m_hosts->FindByName(list[static_cast<size_t>(row)].name);
  if (!chosen) throw VelError(MDocText(kTextReorderFailed).c_str());
  std::vector<ks::wstring> names;
  for (const KS3_DocumentEntry& entry : list) names.emplace_back(ks::WView(entry.name));
  if (m_tabs) m_tabs->RebuildTabs(names, workspace);
  ActivateDocument(chosen->GetKey());
  WriteWorksheetOrder(list);
  m_changed = true;
  return true;
}

bool KS_MDocComponent::WriteWorksheetOrder(const std::vector<KS3_DocumentEntry>& list) {
  IWorkspace* workspace = GetCurrentWorkspace();
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(workspace);
  if (!worksheets) RaiseWorkspaceError(kTextReorderFailed, workspace);
  ks::ComPtr<IWorksheets> ordered;
  workspace->GetTempWorksheets(ordered.Put());
  if (!ordered) RaiseWorkspaceError(kTextReorderFailed, workspace);
  for (const KS3_DocumentEntry& entry : list) {
    ks::ComPtr<IWorksheet> copy;
    ordered->CopyFromWorksheets(worksheets.Get(), ks::Bstr(entry.name).Get(), copy.Put());
    if (!copy) RaiseWorkspaceError(kTextReorderFailed, workspace);
  }
  VARIANT_BOOL set = VARIANT_FALSE;
  workspace->SetWorksheets(ordered.Get(), &set);
  if (!set) RaiseWorkspaceError(kTextReorderFailed, workspace);
  return true;
}

bool KS_MDocComponent::ActivateHost(KS_MDCompHost* host) { return host && ActivateDocument(host->GetKey()); }

bool KS_MDocComponent::MoveToFirstDocument() { return m_hosts && ActivateHost(m_hosts->First()); }

// The last host in the manager's order (the host of the last key given may be gone).
bool KS_MDocComponent::MoveToLastDocument() { return m_hosts && ActivateHost(m_hosts->GetAt(m_hosts->GetCount())); }

bool KS_MDocComponent::MoveToNextDocument() {
  if (!m_hosts || !m_hosts->GetActive()) return false;
  for (KS_MDCompHost* each = m_hosts->First(); each; each = m_hosts->Next())
    if (each->GetKey() == m_hosts->GetActiveKey()) return ActivateHost(m_hosts->Next());
  return false;
}

bool KS_MDocComponent::MoveToPrevDocument() {
  if (!m_hosts || !m_hosts->GetActive()) return false;
  KS_MDCompHost* previous = nullptr;
  for (KS_MDCompHost* each = m_hosts->First(); each; previous = each, each = m_hosts->Next())
    if (each->GetKey() == m_hosts->GetActiveKey()) return ActivateHost(previous);
  return false;
}

}  // namespace mdoc
