// The open road of the multi-document component: a file named by "Open",
// "Import" or "AddDoc" (or chosen in their file dialogs) becomes documents
// of the workspace, each with its host and tab. The workspace calls the
// component back (mdoc_component_manager.cpp) from inside IWorkspace::Open.
#include <memory>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/md_workspace_calls.h"
#include "components/mdoc/src/mdoc_component.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/src/dialogs/ks3_import_worksheets_dlg.h"
#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/documents/ks3_view_url_obj_descriptor.h"
#include "platform/base/shell_path.h"
#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {
namespace {

// The document-server site of a document opened from a URL.
constexpr CLSID CLSID_KSSharePointSite = ks::GuidLiteral("{396E2C8C-5BFA-428F-963F-C4358877D696}");

// The wait cursor while it lives.
class WaitCursor {
 public:
  WaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(m_previous); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

}  // namespace

std::unique_ptr<KS3_ViewObjDescriptor> KS_MDocComponent::DescriptorOf(KS3_Task& task) {
  std::unique_ptr<KS3_ViewObjDescriptor> document(CreateDescriptor(task));
  if (!document) throw VelError(MDocText(kTextCannotOpen).c_str(), MDocText(kTextBadPath).c_str());
  if (ks::WView(document->GetMessage()).size() > 1) throw VelError(document->GetMessage(), document->GetMessage());
  return document;
}

bool KS_MDocComponent::OpenDocument(KS3_Task& task) {
  WaitCursor wait;
  m_openState = kStateOpening;
  IWorkspace* workspace = GetCurrentWorkspace();
  try {
    std::unique_ptr<KS3_ViewObjDescriptor> document = DescriptorOf(task);
    if (m_progress) {
      m_progress->CreateWindowModeless();
      if (auto* server = dynamic_cast<KS3_ViewNetObjDescriptor*>(document.get())) {
        m_progress->SetFirstLine(MDocFormat(kTextDownloading, server->GetName()).c_str());
        m_progress->SetSecondLine(server->GetServer().c_str());
      }
      document->SetProgressSink(m_progress.Get());
    }
    const WCHAR* local = document->GetLocalFile();
    if (!local || !*local) {
      const bool told = ks::WView(document->GetMessage()).size() > 1;
      throw VelError(told ? document->GetMessage() : MDocText(kTextCannotOpen).c_str(), document->GetMessage());
    }
    if (m_progress) {
      m_progress->Reset();
      m_progress->SetFirstLine(MDocText(kTextOpening).c_str());
    }
    m_currentFile = local;
    m_documentsLoaded = 0;
    if (!workspace) throw VelError(MDocText(kTextCannotOpen).c_str());
    VARIANT_BOOL ok = VARIANT_FALSE;
    workspace->Open(ks::Bstr(local).Get(), WorkspaceOpenFlagLoadComponents, &ok);
    VARIANT_BOOL failed = VARIANT_FALSE;
    workspace->get_ErrorState(&failed);
    if (failed) RaiseWorkspaceError(kTextCannotOpen, workspace);
    if (KS_MDCompHost* first = m_hosts ? m_hosts->First() : nullptr) ActivateDocument(first->GetKey());
    m_descriptor = std::move(document);
    // A document opened from a URL may belong to a document library; a
    // site that cannot be made is no site, and the document stays open.
    m_documentServerSite = nullptr;
    if (dynamic_cast<KS3_ViewUrlObjDescriptor*>(m_descriptor.get()))
      CoCreateInstance(CLSID_KSSharePointSite, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(),
                       m_documentServerSite.PutVoid());
    FireWorkspaceOpen();
    m_currentFile.clear();
  } catch (...) {
    // What the failed open made goes with it: no tab, no host, no document.
    if (workspace) workspace->Close();
    if (m_tabs) m_tabs->RemoveAllTabs();
    if (m_hosts) {
      m_hosts->CloseAll();
      m_hosts->SetActive(0);
    }
    if (m_progress) m_progress->DestroyDialogWindow();
    m_openState = kStateIdle;
    m_currentFile.clear();
    throw;
  }
  if (m_progress) m_progress->DestroyDialogWindow();
  m_openState = kStateIdle;
  m_saved = false;
  return true;
}

ks::wstring KS_MDocComponent::ChooseFile(UINT titleText, int filterFlags) {
  KS3_GetOpenFileDialog dialog(this);
  if (titleText) dialog.SetTitle(MDocText(titleText).c_str());
  if (filterFlags) dialog.BuildFilter(filterFlags);
  dialog.SelectLastFilter(true);
  if (!dialog.Run()) return ks::wstring();
  WCHAR path[KS3_GetFileDialogBase::kFileLength] = {};
  dialog.GetFileName(path);
  return path;
}

bool KS_MDocComponent::OpenWithDialog() {
  using Filters = KS3_GetFileDialogBase;
  const ks::wstring path = ChooseFile(0, Filters::kProductFilter | Filters::kImageFilter |
                                             Filters::kImporterFilters | Filters::kAllFilesFilter);
  if (path.empty()) return false;
  KS3_Task task;
  task.SetVerb(u"Open");
  task.ParseParameters((u"\"" + path + u"\"").c_str());
  CloseOpenWorkspace();
  if (!OpenDocument(task)) return false;
  RecordHistory(task, FileNameOf(path.c_str()).c_str());
  return true;
}

bool KS_MDocComponent::ImportWithDialog() {
  using Filters = KS3_GetFileDialogBase;
  KS_MDCompHost* active = GetActiveHost();
  const int kind = active ? active->GetHostType() : 0;
  const int flags = kind == kHost2D   ? Filters::kImageFilter | Filters::kAllFilesFilter
                    : kind == kHost3D ? Filters::kProductFilter | Filters::kImporterFilters | Filters::kAllFilesFilter
                                      : 0;
  const ks::wstring path = ChooseFile(kTextImportTitle, flags);
  if (path.empty()) return false;
  KS3_Task task;
  task.SetVerb(u"Import");
  task.ParseParameters((u"\"" + path + u"\"").c_str());
  if (!ImportOrAddDocument(task, false)) return false;
  RecordHistory(task, FileNameOf(path.c_str()).c_str());
  return true;
}

bool KS_MDocComponent::AddDocumentWithDialog() {
  using Filters = KS3_GetFileDialogBase;
  const ks::wstring path = ChooseFile(kTextAddTitle, Filters::kProductFilter | Filters::kImageFilter |
                                                         Filters::kImporterFilters | Filters::kAllFilesFilter);
  if (path.empty()) return false;
  KS3_Task task;
  task.SetVerb(u"AddDoc");
  task.ParseParameters((u"\"" + path + u"\"").c_str());
  if (!ImportOrAddDocument(task, true)) return false;
  RecordHistory(task, FileNameOf(path.c_str()).c_str());
  return true;
}

bool KS_MDocComponent::ImportOrAddDocument(KS3_Task& task, bool addAsDocument) {
  if (!HasDocuments()) return OpenDocument(task);
  WaitCursor wait;
  std::unique_ptr<KS3_ViewLocalObjDescriptor> local;
  {
    // A dialog of its own for the download, gone before the import starts.
    ks::ComPtr<KS_MDProgressDlg> dialog = KS_MDProgressDlg::Make(GetHwnd());
    dialog->CreateWindowModeless();
    std::unique_ptr<KS3_ViewObjDescriptor> document = DescriptorOf(task);
    if (auto* server = dynamic_cast<KS3_ViewNetObjDescriptor*>(document.get())) {
      dialog->SetFirstLine(MDocFormat(kTextDownloading, server->GetName()).c_str());
      dialog->SetSecondLine(server->GetServer().c_str());
    }
    document->SetProgressSink(dialog.Get());
    const WCHAR* path = document->GetLocalFile();
    if (!path || !*path) {
      const bool told = ks::WView(document->GetMessage()).size() > 1;
      throw VelError(told ? document->GetMessage() : MDocText(kTextCannotOpen).c_str(), document->GetMessage());
    }
    local = std::make_unique<KS3_ViewLocalObjDescriptor>(document->GetName(), this);
    local->SetPath(path);
    dialog->Reset();
    dialog->DestroyDialogWindow();
  }
  if (ks::WView(local->GetMessage()).size() > 1) throw VelError(local->GetMessage(), local->GetMessage());
  bool result = false;
  if (local->IsNative()) result = ImportFromPackage(*local, addAsDocument);
  else if (local->IsImporterAvailable()) result = ImportConvertible(*local, addAsDocument);
  else if (local->IsPicture()) result = ImportImage(*local, addAsDocument);
  else result = ImportOtherFile(*local, addAsDocument);
  LayOutChildren();
  FireWorkspaceImport();
  return result;
}

bool KS_MDocComponent::AskImportAsNew(const WCHAR* path) {
  const ks::wstring message = MDocFormat(kTextImportAsNew, FileNameOf(path).c_str());
  return MessageBoxW(GetHwnd(), message.c_str(), MDocText(kTextImportTitle).c_str(),
                     MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool KS_MDocComponent::ImportConvertible(KS3_ViewObjDescriptor& document, bool addAsDocument) {
  return addAsDocument ? AddFileAsDocuments(document.GetLocalFile()) : ImportIntoActiveDocument(document.GetLocalFile());
}

bool KS_MDocComponent::ImportImage(KS3_ViewObjDescriptor& document, bool addAsDocument) {
  const WCHAR* path = document.GetLocalFile();
  if (addAsDocument) return AddFileAsDocuments(path);
  KS_MDCompHost* active = GetActiveHost();
  if (!active || active->GetHostType() == kHost2D) return CallActiveImport(path, false);
  return AskImportAsNew(path) && AddFileAsDocuments(path);
}

bool KS_MDocComponent::ImportOtherFile(KS3_ViewObjDescriptor& document, bool addAsDocument) {
  const WCHAR* path = document.GetLocalFile();
  if (!addAsDocument && GetActiveHost() && !AskImportAsNew(path)) return false;
  return AddFileAsDocuments(path);
}

bool KS_MDocComponent::AddFileAsDocuments(const WCHAR* path) {
  IWorkspace* workspace = GetCurrentWorkspace();
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (workspace) workspace->Open(ks::Bstr(path).Get(), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagAppendDocuments, &ok);
  if (!ok) RaiseWorkspaceError(kTextCannotOpen, workspace);
  if (KS_MDCompHost* last = m_hosts ? m_hosts->GetLast() : nullptr) ActivateDocument(last->GetKey());
  m_changed = true;
  return true;
}

bool KS_MDocComponent::ActiveAcceptsImport() {
  KS_MDCompHost* active = GetActiveHost();
  if (!active || !active->GetComponent()) return false;
  VARIANT_BOOL accepts = VARIANT_FALSE;
  return SUCCEEDED(active->GetComponent()->CheckPerform(ks::Bstr(u"Import").Get(), ks::Bstr(u"").Get(), &accepts)) &&
         accepts == VARIANT_TRUE;
}

bool KS_MDocComponent::ImportIntoActiveDocument(const WCHAR* path) {
  m_openState = kStateImporting;
  try {
    if (ActiveAcceptsImport()) {
      IWorkspace* workspace = GetCurrentWorkspace();
      VARIANT_BOOL ok = VARIANT_FALSE;
      if (workspace)
        workspace->Open(ks::Bstr(path).Get(), WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagImportActive, &ok);
      if (!ok) RaiseWorkspaceError(kTextCannotOpen, workspace);
      m_changed = true;
    }
  } catch (...) {
    m_openState = kStateIdle;
    throw;
  }
  m_openState = kStateIdle;
  // An import into the document is no new request for the history.
  return false;
}

bool KS_MDocComponent::CallActiveImport(const WCHAR* path, bool givePackagePath) {
  m_openState = kStateImporting;
  try {
    if (ActiveAcceptsImport()) {
      KS_MDCompHost* active = GetActiveHost();
      if (givePackagePath) active->SetWorkspacePathName(path);
      CallByName(active->GetComponent(), u"Import", path);
    }
  } catch (...) {
    m_openState = kStateIdle;
    throw;
  }
  m_openState = kStateIdle;
  return false;
}

bool KS_MDocComponent::ImportFromPackage(KS3_ViewObjDescriptor& document, bool addAsDocument) {
  const WCHAR* path = document.GetLocalFile();
  // The package opens in a workspace of its own, released when the import
  // ends: its working folder lives only while it is in use.
  struct SourceRelease {
    KS_MDocComponent* self;
    ~SourceRelease() {
      if (self->m_workspace) self->m_workspace->ReleaseWorkspace(self->m_sourceWorkspace, false);
      else self->m_sourceWorkspace = nullptr;
      self->m_currentFile.clear();
    }
  } release{this};
  if (m_sourceWorkspace && m_workspace) m_workspace->ReleaseWorkspace(m_sourceWorkspace, false);
  if (m_workspace) m_sourceWorkspace = m_workspace->CreateWorkspaceObject(false);
  IWorkspace* source = m_sourceWorkspace.Get();
  m_currentFile = path;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (source) source->Open(ks::Bstr(path).Get(), WorkspaceOpenFlagNone, &ok);
  if (!ok) RaiseWorkspaceError(kTextCannotImportPackage, source);
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(source);
  if (!worksheets) throw VelError(MDocText(kTextCannotImportPackage).c_str());
  LONG count = 0;
  worksheets->get_Count(&count);
  WorksheetType firstType = WorksheetTypeUnknown;
  if (ks::ComPtr<IWorksheet> first = WorksheetAt(worksheets.Get(), 1)) first->get_Type(&firstType);
  KS_MDCompHost* active = GetActiveHost();
  const bool active3D = active && active->GetHostType() == kHost3D;
  if (addAsDocument) return count > 1 ? ImportSelectedWorksheets(source) : CopyFirstWorksheet(source);
  if (!active3D) return AskImportAsNew(path) && ImportSelectedWorksheets(source);
  if (count > 1) return ImportOneWorksheet(source);
  // A package of one scene merges into the active scene.
  if (firstType == WorksheetTypeOrbisXML || firstType == WorksheetTypeDot3D) return CallActiveImport(path, true);
  return AskImportAsNew(path) && CopyFirstWorksheet(source);
}

bool KS_MDocComponent::CopyWorksheet(IWorkspace* source, BSTR name) {
  ks::ComPtr<IWorksheets> from = WorksheetsOf(source);
  ks::ComPtr<IWorksheets> into = WorksheetsOf(GetCurrentWorkspace());
  if (!from || !into) RaiseWorkspaceError(kTextCannotImportPackage, GetCurrentWorkspace());
  ks::ComPtr<IWorksheet> copy;
  into->CopyFromWorkspace(source, name, copy.Put());
  if (!copy) RaiseWorkspaceError(kTextCannotImportPackage, GetCurrentWorkspace());
  ks::Bstr uid;
  copy->get_UniqueID(uid.Out());
  if (KS_MDCompHost* host = m_hosts ? m_hosts->FindByUIDText(TextOf(uid.Get()).c_str()) : nullptr)
    ActivateDocument(host->GetKey());
  m_changed = true;
  return true;
}

bool KS_MDocComponent::CopyFirstWorksheet(IWorkspace* source) {
  ks::ComPtr<IWorksheet> first = WorksheetAt(WorksheetsOf(source).Get(), 1);
  if (!first) RaiseWorkspaceError(kTextCannotImportPackage, source);
  ks::Bstr name;
  first->get_Name(name.Out());
  if (TextOf(name.Get()).empty()) return false;
  return CopyWorksheet(source, name.Get());
}

bool KS_MDocComponent::ImportSelectedWorksheets(IWorkspace* source) {
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(source);
  std::vector<KS3_DocumentEntry> entries;
  BuildWorksheetList(worksheets.Get(), entries, true);
  KS3_ImportWorksheetsDlg dialog(this);
  dialog.SetEntries(&entries);
  if (dialog.DoModal() != IDOK) return false;
  int copies = 0;
  for (const KS3_DocumentEntry& entry : entries)
    if (entry.checked && CopyWorksheet(source, ks::Bstr(entry.name).Get())) ++copies;
  if (copies > 0) m_changed = true;
  return copies > 0;
}

bool KS_MDocComponent::ImportOneWorksheet(IWorkspace* source) {
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(source);
  std::vector<KS3_DocumentEntry> entries;
  BuildWorksheetList(worksheets.Get(), entries, false);
  KS3_ImportOneWorksheetDlg dialog(this);
  dialog.SetEntries(&entries);
  if (dialog.DoModal() != IDOK) return false;
  ks::Bstr folder;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (source) source->GetWorkingFolder(folder.Out(), &ok);
  for (size_t i = 0; i < entries.size(); ++i) {
    ks::ComPtr<IWorksheet> worksheet = WorksheetAt(worksheets.Get(), static_cast<LONG>(i + 1));
    if (!worksheet) continue;
    if (entries[i].action == KS3_DocumentEntry::kImport) {
      ks::Bstr file;
      worksheet->get_XMLFileName(file.Out());
      CallActiveImport((TextOf(folder.Get()) + TextOf(file.Get())).c_str(), false);
    } else if (entries[i].action == KS3_DocumentEntry::kAdd) {
      const LONG before = m_hosts ? m_hosts->GetActiveKey() : 0;
      ks::Bstr name;
      worksheet->get_Name(name.Out());
      CopyWorksheet(source, name.Get());
      ActivateDocument(before);
    }
  }
  LayOutChildren();
  Redraw();
  return true;
}

KS_MDCompHost* KS_MDocComponent::NewWorksheetHost(int worksheetType, const WCHAR* name) {
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(GetCurrentWorkspace());
  if (!worksheets || !m_hosts) return nullptr;
  // The host is made here, not by the event of the new worksheet.
  worksheets->EnableEvents(VARIANT_FALSE);
  struct EventsBack {
    IWorksheets* worksheets;
    ~EventsBack() { worksheets->EnableEvents(VARIANT_TRUE); }
  } back{worksheets.Get()};
  ks::ComPtr<IWorksheet> worksheet;
  worksheets->New(static_cast<WorksheetType>(worksheetType), ks::Bstr(name).Get(), worksheet.Put());
  if (!worksheet) return nullptr;
  WorksheetType type = WorksheetTypeUnknown;
  ks::Bstr uid, given;
  worksheet->get_Type(&type);
  worksheet->get_UniqueID(uid.Out());
  worksheet->get_Name(given.Out());
  KS_MDCompHost* host = m_hosts->CreateHost(type, TextOf(uid.Get()).c_str());
  if (!host) return nullptr;
  host->SetName(TextOf(given.Get()).c_str());
  AddDocumentTab(host);
  return host;
}

}  // namespace mdoc
