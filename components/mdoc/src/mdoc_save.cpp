// The save road of the multi-document component: "Save", "SaveAs" and
// "SaveCopy". A save never writes into the open workspace: a fresh
// workspace gets a working folder of its own, each viewer writes its
// document there ("SaveBinaries", "SaveXML", "SavePreview"), the
// component writes the package's properties and the workspace packs the
// folder into the target (Finalize, which leaves a package that was there
// untouched when it fails). A plain save adopts the fresh workspace; a
// copy throws it away.
#include <algorithm>
#include <memory>
#include <vector>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/md_workspace_calls.h"
#include "components/mdoc/src/mdoc_component.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "framework/src/dialogs/ks3_get_save_as_file_dialog.h"
#include "framework/src/dialogs/ks3_get_save_copy_file_dialog.h"
#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/com/guid.h"
#include "platform/ui/message_box.h"
#include "utility/vel_error.h"
#include "utility/vel_xml_serializer.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {
namespace {

// WithPackageExtension and AppendPathPart hold a path to this many characters with the extension
// counted in, so a 256-character name still takes the three of ".3D" (259) and a 257-character one
// is refused (260).
constexpr size_t kSavePathLimit = 259;
constexpr ks::wstring_view kPackageExtension = u".3D";

// Set while WorkspaceBeforeSave, and while WorkspaceSave, is being fired:
// a save started by a handler does not fire that event again.
bool g_firingBeforeSave = false;
// The two marks are independent: a save started inside a WorkspaceBeforeSave handler skips that
// event but still fires WorkspaceSave when it is done.
bool g_firingSave = false;

// Holds a mark set for one scope and clears it on every way out, an exception included. The
// destructor writes false rather than the earlier value, so it may only be made where the mark is
// known to be clear; both uses test that first.
class SaveEventMark {
 public:
  explicit SaveEventMark(bool& mark) : m_mark(mark) { m_mark = true; }
  ~SaveEventMark() { m_mark = false; }
  SaveEventMark(const SaveEventMark&) = delete;
  SaveEventMark& operator=(const SaveEventMark&) = delete;

 private:
  bool& m_mark;
};

// A verb's own progress dialog, shown while it lives.
class SaveProgress {
 public:
  // The window is up as soon as the object exists, and an exception in the middle of a save takes
  // it down as well.
  explicit SaveProgress(HWND owner) : m_dialog(KS_MDProgressDlg::Make(owner)) { m_dialog->CreateWindowModeless(); }
  ~SaveProgress() { m_dialog->DestroyDialogWindow(); }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;
  KS_MDProgressDlg* operator->() const { return m_dialog.Get(); }
  KS_MDProgressDlg* Get() const { return m_dialog.Get(); }

 private:
  ks::ComPtr<KS_MDProgressDlg> m_dialog;
};

// The descriptor reports to the dialog while it lives.
class SaveProgressSink {
 public:
  // The document is held by reference and the dialog is handed over as a bare pointer, so a sink
  // has to be declared after both. It is then destroyed first, and the descriptor lets go of the
  // dialog before the window goes.
  SaveProgressSink(KS3_ViewObjDescriptor& document, KS_MDProgressDlg* dialog) : m_document(document) {
    m_document.SetProgressSink(dialog);
  }
  ~SaveProgressSink() { m_document.SetProgressSink(nullptr); }
  SaveProgressSink(const SaveProgressSink&) = delete;
  SaveProgressSink& operator=(const SaveProgressSink&) = delete;

 private:
  KS3_ViewObjDescriptor& m_document;
};

// The size test comes first because the subtraction is unsigned: for "3D", 2 - 3 would wrap round
// and substr would throw. Case does not matter, so "part.3d" passes.
bool EndsWithPackageExtension(ks::wstring_view path) {
  return path.size() >= kPackageExtension.size() &&
         ks::WCompareNoCase(path.substr(path.size() - kPackageExtension.size()), kPackageExtension) == 0;
}

// The working folder of a workspace, ending in a separator; `missingText`
// raised when it has none.
ks::wstring WorkingFolderOf(KS_MDocComponent& component, IWorkspace* workspace, UINT missingText) {
  ks::Bstr folder;
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The HRESULT is not looked at: ok starts false, so a missing workspace, a failed call and an
  // empty folder name all end in the same error. Past that check the text has at least one
  // character, which text.back() needs.
  if (workspace) workspace->GetWorkingFolder(folder.Out(), &ok);
  if (!ok || !folder.Get() || !*folder.Get()) component.RaiseWorkspaceError(missingText, workspace);
  ks::wstring text = TextOf(folder.Get());
  if (!ks::IsPathSeparator(text.back())) text.push_back(u'\\');
  return text;
}

// True only when the viewer answers true, so a viewer without the member counts as one that
// failed. The folder goes as a quoted path in the argument text.
bool ViewerAnswers(KS_MDCompHost& host, const WCHAR* member, const ks::wstring& folder) {
  return IsTrue(CallByName(host.GetComponent(), member, QuotedPath(folder).c_str()));
}

void ClearViewerChanges(KS_MDCompHost& host) {
  CallByNameWith(host.GetComponent(), u"SetHasChanged", {ks::Variant(VARIANT_FALSE)});
}

// "SaveBinaries" then "SaveXML" of the host's viewer into the folder; the
// first that does not answer true raises its text.
void WriteDocumentFiles(KS_MDCompHost& host, const ks::wstring& folder) {
  if (!ViewerAnswers(host, u"SaveBinaries", folder)) throw VelError(MDocText(kTextBinariesFailed).c_str());
  if (!ViewerAnswers(host, u"SaveXML", folder)) throw VelError(MDocText(kTextXmlFailed).c_str());
}

// The worksheet of a host among the worksheets: its UID and name, else the
// last with its UID (two documents may share one).
ks::ComPtr<IWorksheet> WorksheetOfHost(IWorksheets* worksheets, const GUID& uid, const ks::wstring& name) {
  // With worksheets "A" and "B" under one UID, asking for "b" returns "B" at once, while asking
  // for "C" runs to the end and returns "B", the last match. No worksheet with the UID gives null.
  // A record whose UID is missing or does not parse is passed over.
  ks::ComPtr<IWorksheet> sameUid;
  for (LONG i = 1; ks::ComPtr<IWorksheet> worksheet = WorksheetAt(worksheets, i); ++i) {
    ks::Bstr text;
    worksheet->get_UniqueID(text.Out());
    GUID each{};
    if (!text.Get() || FAILED(CLSIDFromString(text.Get(), &each)) || each != uid) continue;
    if (ks::WCompareNoCase(WorksheetName(worksheet.Get()), name) == 0) return worksheet;
    sameUid = worksheet;
  }
  return sameUid;
}

// Reads the whole record, replaces the UID and writes it back, so the other fields keep their
// values. A null worksheet, or one without the private interface, is left alone without an error.
void WriteWorksheetUid(IWorksheet* worksheet, const GUID& uid) {
  ks::ComPtr<IWorksheetPrivate> record;
  if (!worksheet || FAILED(worksheet->QueryInterface(IID_IWorksheetPrivate, record.PutVoid())) || !record) return;
  auto info = std::make_unique<WorksheetInfoStruct>();
  if (FAILED(record->GetWorksheetInfo(info.get()))) return;
  // The record's UID field has a type of its own; the bytes may be copied across only while both
  // sizes agree.
  static_assert(sizeof(info->wksUID) == sizeof(GUID));
  std::memcpy(&info->wksUID, &uid, sizeof uid);
  record->SetWorksheetInfo(info.get());
}

}  // namespace

// All or nothing: when the sum would pass the limit, path stays as it was and the answer is false.
bool KS_MDocComponent::AppendPathPart(ks::wstring& path, ks::wstring_view text) {
  if (path.size() + text.size() > kSavePathLimit) return false;
  path += text;
  return true;
}

// The extension is added, not exchanged: "model.stp" becomes "model.stp.3D", and "MODEL.3d" stays
// as it is. The length is tested first so that a path which already has the extension is held to
// the limit too. Throws when the result would not fit.
ks::wstring KS_MDocComponent::WithPackageExtension(ks::wstring path) {
  if (path.size() > kSavePathLimit || (!EndsWithPackageExtension(path) && !AppendPathPart(path, kPackageExtension)))
    throw VelError(MDocText(kTextNameTooLong).c_str(), MDocText(kTextBadPath).c_str());
  return path;
}

// Expects the folder to end in a separator, as WorkingFolderOf returns it, since the file name is
// simply appended. It has to run before Finalize, which packs what is in the folder by then.
void KS_MDocComponent::WriteProperties(const ks::wstring& folder) {
  VelXmlSerializer out((folder + u"properties.xml").c_str());
  out.BeginElement(u"PROPERTIES");
  out.BeginElement(u"VERSION3D");
  out.SetNodeText(MDocText(kTextVersion3D).c_str());
  out.EndElement();
  out.BeginElement(u"VERSIONQVM");
  out.SetNodeText(MDocText(kTextVersionQvm).c_str());
  out.EndElement();
  out.EndElement();
}

// Returns a created workspace or throws, so callers need no null check. Pass hookEvents as true
// only where the workspace is later handed to ReleaseWorkspace or becomes the component's own.
ks::ComPtr<IWorkspace> KS_MDocComponent::MakeSaveWorkspace(bool hookEvents, const WCHAR* target, UINT failText) {
  ks::ComPtr<IWorkspace> fresh = m_workspace ? m_workspace->CreateWorkspaceObject(hookEvents) : nullptr;
  if (!fresh) throw VelError(MDocText(failText).c_str());
  // The fresh working folder goes where the open one's did.
  if (IWorkspace* open = GetCurrentWorkspace()) {
    // Set before Create, so that the folder is known when the workspace is made. With no open
    // workspace, or an empty answer, the fresh one keeps its own choice.
    ks::Bstr temporary;
    if (SUCCEEDED(open->GetTemporaryFolder(temporary.Out())) && temporary.Get() && *temporary.Get())
      fresh->SetTemporaryFolder(temporary.Get());
  }
  VARIANT_BOOL created = VARIANT_FALSE;
  fresh->Create(ks::Bstr(target).Get(), &created);
  if (!created) {
    // The caller never gets a workspace that could not be created, so its event connection has to
    // be dropped here.
    if (hookEvents) m_workspace->UnhookEvents(fresh.Get());
    RaiseWorkspaceError(failText, fresh.Get());
  }
  return fresh;
}

ks::ComPtr<IWorksheet> KS_MDocComponent::CopyWorksheetInto(IWorkspace* target, IWorkspace* source,
                                                          const ks::wstring& name, UINT failText) {
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(target);
  if (!worksheets) RaiseWorkspaceError(kTextNoWorksheets, target);
  // The copy is this road's, not a new document to host.
  worksheets->EnableEvents(VARIANT_FALSE);
  ks::ComPtr<IWorksheet> copy;
  worksheets->CopyFromWorkspace(source, ks::Bstr(name).Get(), copy.Put());
  // Switched on again before the result is tested, because the raise below would otherwise leave
  // the collection silent.
  worksheets->EnableEvents(VARIANT_TRUE);
  if (!copy) RaiseWorkspaceError(failText, target);
  return copy;
}

void KS_MDocComponent::CopyAllWorksheetsInto(IWorkspace* target, IWorkspace* source, UINT failText) {
  // The workspace keeps only a collection of its own, so the records are
  // copied over one by one, in order.
  ks::ComPtr<IWorksheets> from = WorksheetsOf(source);
  if (!from) RaiseWorkspaceError(failText, source);
  // Worksheets count from 1 and the first null ends the loop. One failed copy raises and leaves
  // the target partly filled; callers then give up the whole target.
  for (LONG i = 1; ks::ComPtr<IWorksheet> worksheet = WorksheetAt(from.Get(), i); ++i)
    CopyWorksheetInto(target, source, WorksheetName(worksheet.Get()), failText);
}

// A native package is saved in place, anything else has to be given a name first. False means that
// the save did not take place; failures come as exceptions.
bool KS_MDocComponent::SaveVerb() {
  if (!m_descriptor) throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextNoDocumentFile).c_str());
  const bool saved = m_descriptor->IsNative() ? SaveOpenPackage() : SaveAsWithDialog();
  if (saved) m_saved = true;
  return saved;
}

// Saves to whatever m_descriptor names, which is why SaveAsTask swaps the descriptor before
// calling it. The order is event, read-only question, prepare, pack, commit, and only then the
// component's flags and the closing event.
bool KS_MDocComponent::SaveOpenPackage() {
  if (!m_descriptor) throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextNoDocumentFile).c_str());
  if (!g_firingBeforeSave) {
    bool cancelled = false;
    {
      // The inner scope ends the mark with the event, before the save proper begins.
      SaveEventMark mark(g_firingBeforeSave);
      cancelled = FireWorkspaceBeforeSave();
    }
    if (cancelled) {
      // Tells a handler's refusal apart from the other false answers, such as No to the read-only
      // question or a dismissed dialog.
      m_saveCancelled = true;
      return false;
    }
  }
  const WCHAR* local = m_descriptor->GetLocalFile();
  const DWORD attributes = local ? GetFileAttributesW(local) : INVALID_FILE_ATTRIBUTES;
  // The invalid value has all its bits set, the read-only bit among them, so without the first
  // test a file that does not exist yet would count as read-only.
  const bool readOnlyFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (readOnlyFile || m_descriptor->IsReadOnly()) {
    const int answer = VelMessageDlg(this, MDocText(kTextReadOnlyQuestion).c_str(),
                                     MDocText(kTextSaveErrorTitle).c_str(), static_cast<const WCHAR*>(nullptr),
                                     MB_YESNO | MB_ICONHAND)
                           .DoModal();
    // Yes leads back into this method through SaveAsTask with a new descriptor. That inner call
    // updates the flags, so nothing is left to do here.
    return answer == IDYES && SaveAsWithDialog();
  }
  {
    // The block takes the sink and the dialog down before WorkspaceSave is fired, so a handler
    // does not run behind an open progress window.
    SaveProgress dialog(GetHwnd());
    KS3_ViewObjDescriptor& document = *m_descriptor;
    SaveProgressSink sink(document, dialog.Get());
    // Comes before PrepareSave and GetLocalFile, so that both work on the retargeted document.
    if (!document.IsNative()) document.RetargetTo3D();
    if (!document.PrepareSave())
      throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextPrepareSaveFailed).c_str());
    SavePackage(document.GetLocalFile(), *dialog.Get());
    // Only a server document shows the upload lines; for a local one the cast gives null and
    // CommitSave runs under the last text.
    if (auto* server = dynamic_cast<KS3_ViewNetObjDescriptor*>(&document)) {
      dialog->Reset();
      dialog->SetFirstLine(MDocFormat(kTextUploading, server->GetName()).c_str());
      dialog->SetSecondLine(server->GetServer().c_str());
    }
    if (!document.CommitSave()) throw VelError(MDocText(kTextSaveFailed).c_str(), document.GetMessage());
  }
  // Reached only after the commit, so a failed save leaves the component marked as changed. The
  // flags are set before the event, and a handler sees the finished state.
  m_changed = false;
  m_saved = true;
  if (!g_firingSave) {
    SaveEventMark mark(g_firingSave);
    FireWorkspaceSave();
  }
  return true;
}

// Builds the package in a fresh workspace and makes that one current. Either it succeeds and the
// old workspace is released, or it throws with the old one current again and the fresh one
// released.
void KS_MDocComponent::SavePackage(const WCHAR* target, KS_MDProgressDlg& dialog) {
  // A reference of its own keeps the old workspace alive while the component points at the fresh
  // one.
  ks::ComPtr<IWorkspace> open(GetCurrentWorkspace());
  ks::ComPtr<IWorkspace> fresh = MakeSaveWorkspace(true, target, kTextSaveFailed);
  m_workspace->SetWorkspace(fresh.Get());
  try {
    if (!WorksheetsOf(open.Get())) RaiseWorkspaceError(kTextSaveFailed, open.Get());
    CopyAllWorksheetsInto(fresh.Get(), open.Get(), kTextSaveFailed);
    const ks::wstring folder = WorkingFolderOf(*this, fresh.Get(), kTextNoWorkingFolder);
    ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(fresh.Get());

    dialog.SetFirstLine(MDocText(kTextSavingDocuments).c_str());
    const ULONG total = static_cast<ULONG>(m_hosts->GetCount());
    ULONG count = 0;
    std::vector<GUID> written;
    for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next()) {
      // For hosts with UIDs X, X, Y the second X is found in the list and gets a new UID, while
      // the first and Y keep theirs. The worksheet is looked up before NewUID because its copied
      // record still carries the shared one. All this precedes the viewer's writing.
      if (std::find(written.begin(), written.end(), host->GetUID()) != written.end()) {
        // A second document with a UID already written gets its own.
        const GUID shared = host->GetUID();
        ks::ComPtr<IWorksheet> worksheet = WorksheetOfHost(worksheets.Get(), shared, host->GetName());
        const GUID own = host->NewUID();
        if (own != shared) WriteWorksheetUid(worksheet.Get(), own);
      }
      dialog.SetSecondLine(host->GetName().c_str());
      dialog.UpdateProgress(++count, total);
      WriteDocumentFiles(*host, folder);
      ClearViewerChanges(*host);
      written.push_back(host->GetUID());
    }
    // A second pass, so no host is moved to the fresh folder until every viewer has written its
    // files.
    for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next())
      host->SetWorkingFolder(folder.c_str());

    if (!worksheets) RaiseWorkspaceError(kTextNoWorksheets, fresh.Get());
    for (LONG i = 1; ks::ComPtr<IWorksheet> worksheet = WorksheetAt(worksheets.Get(), i); ++i)
      worksheet->put_Saved(VARIANT_TRUE);
    // The package's thumbnail: the first viewer, in worksheet order, that writes one.
    for (LONG i = 1; ks::ComPtr<IWorksheet> worksheet = WorksheetAt(worksheets.Get(), i); ++i) {
      // A worksheet without a host is skipped. If the first viewer answers false and the second
      // true, the third is not asked; if none does, the package is saved without a thumbnail and
      // without an error.
      KS_MDCompHost* host = m_hosts->FindByName(WorksheetName(worksheet.Get()).c_str());
      if (!host) continue;
      const bool previewed = ViewerAnswers(*host, u"SavePreview", folder);
      // Clears the flag once more after the preview call, whether or not a picture was written.
      ClearViewerChanges(*host);
      if (previewed) break;
    }

    WriteProperties(folder);
    dialog.SetFirstLine(MDocText(kTextWritingPackage).c_str());
    dialog.SetSecondLine(u"");
    dialog.UpdateProgress(0, 0);
    VARIANT_BOOL packed = VARIANT_FALSE;
    fresh->Finalize(&packed);
    if (!packed) RaiseWorkspaceError(kTextFinalizeFailed, fresh.Get());
  } catch (...) {
    // The open workspace stays the component's, and its working folder with it.
    m_workspace->SetWorkspace(open.Get());
    // Released only after the open workspace is current again, so the component never points at a
    // released one.
    m_workspace->ReleaseWorkspace(fresh, true);
    // The failure may have come after the hosts were moved, so each is sent back to the old
    // folder. Doing so for hosts that never moved changes nothing.
    for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next()) {
      ks::Bstr folder;
      VARIANT_BOOL ok = VARIANT_FALSE;
      if (open) open->GetWorkingFolder(folder.Out(), &ok);
      if (ok) host->SetWorkingFolder(folder.Get());
    }
    throw;
  }
  // Last on purpose: until Finalize has succeeded the old workspace is what the handler above
  // falls back on, and by now the hosts use the new folder.
  m_workspace->ReleaseWorkspace(open, true);
}

bool KS_MDocComponent::SaveAsWithDialog() {
  ks::wstring proposed;
  if (m_descriptor) {
    // A server document is proposed by its name, any other by its source.
    auto* server = dynamic_cast<KS3_ViewNetObjDescriptor*>(m_descriptor.get());
    proposed = ks::WView(server ? server->GetName() : m_descriptor->GetSource());
  }
  // An empty proposal stays empty; with the extension added the dialog would offer a bare ".3D". A
  // proposal that is too long throws before the dialog is shown.
  if (!proposed.empty()) proposed = WithPackageExtension(proposed);
  KS3_GetSaveAsFileDialog dialog(this);
  dialog.SetFileName(proposed.c_str());
  if (!dialog.Run()) return false;
  WCHAR chosen[KS3_GetFileDialogBase::kFileLength] = {};
  dialog.GetFileName(chosen);
  KS3_Task task;
  task.SetVerb(u"SaveAs");
  // The quotes keep a path with spaces together as one parameter.
  task.ParseParameters((u"\"" + ks::wstring(ks::WView(chosen)) + u"\"").c_str());
  if (!SaveAsTask(task)) return false;
  RecordHistory(task, FileNameOf(chosen).c_str());
  return true;
}

// Renames the workspace, swaps in a descriptor for the new path and runs the ordinary save. False
// or an exception from that save puts both back.
bool KS_MDocComponent::SaveAsTask(KS3_Task& task) {
  if (!m_descriptor) return false;
  ks::wstring path;
  task.FirstParameter(path);
  path = WithPackageExtension(path);
  // A new task is built because the caller's still holds the path as typed; the descriptor has to
  // see it with the extension.
  KS3_Task target;
  target.SetVerb(u"SaveAs");
  target.AddParameter(ks::wstring_view(path));
  std::unique_ptr<KS3_ViewObjDescriptor> named(CreateDescriptor(target));
  if (!named) throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextBadPath).c_str());
  IWorkspace* workspace = GetCurrentWorkspace();
  // Read before ChangeFileName, as the old name is needed for the way back.
  ks::Bstr previousName;
  if (workspace) workspace->get_FileName(previousName.Out());
  VARIANT_BOOL renamed = VARIANT_FALSE;
  if (workspace) workspace->ChangeFileName(ks::Bstr(path).Get(), &renamed);
  if (!renamed) RaiseWorkspaceError(MDocFormat(kTextCannotChangeFileName, path.c_str()).c_str(), workspace);
  // Swapped only after the rename has worked, so the failures above need no restoring.
  std::unique_ptr<KS3_ViewObjDescriptor> previous = std::move(m_descriptor);
  m_descriptor = std::move(named);
  // A save that did not happen keeps the package and its name as they were.
  auto restore = [&] {
    m_descriptor = std::move(previous);
    // The workspace is asked for again instead of reusing the earlier pointer: when the commit
    // fails, SavePackage has already made the fresh workspace current and released the old one.
    if (IWorkspace* current = GetCurrentWorkspace(); current && previousName.Get() && *previousName.Get()) {
      VARIANT_BOOL back = VARIANT_FALSE;
      current->ChangeFileName(previousName.Get(), &back);
    }
  };
  bool saved = false;
  try {
    saved = SaveOpenPackage();
  } catch (...) {
    restore();
    throw;
  }
  if (!saved) restore();
  return saved;
}

bool KS_MDocComponent::SaveCopyWithDialog() {
  IWorkspace* workspace = GetCurrentWorkspace();
  ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(workspace);
  if (!worksheets) RaiseWorkspaceError(kTextSaveFailed, workspace);
  std::vector<KS3_DocumentEntry> list;
  BuildWorksheetList(worksheets.Get(), list, true);
  KS3_GetSaveCopyFileDialog dialog(this);
  // The dialog gets a pointer to the list, and the same list then tells SaveCopyTask which
  // documents are ticked, so it has to outlive the dialog's run.
  dialog.SetDocuments(&list);
  if (!dialog.Run()) return false;
  WCHAR chosen[KS3_GetFileDialogBase::kFileLength] = {};
  dialog.GetFileName(chosen);
  const ks::wstring path = WithPackageExtension(ks::wstring(ks::WView(chosen)));
  KS3_Task task;
  task.SetVerb(u"SaveCopy");
  task.ParseParameters((u"\"" + path + u"\"").c_str());
  if (!SaveCopyTask(task, list)) return false;
  RecordHistory(task, FileNameOf(path.c_str()).c_str());
  return true;
}

// Works on a descriptor of its own and leaves m_descriptor and m_changed alone: after a copy the
// open document is still the one being edited. An empty list is refused like one with nothing
// ticked, before any dialog or file is made.
bool KS_MDocComponent::SaveCopyTask(KS3_Task& task, const std::vector<KS3_DocumentEntry>& list) {
  if (std::none_of(list.begin(), list.end(), [](const KS3_DocumentEntry& entry) { return entry.checked; }))
    throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextNothingTicked).c_str());
  std::unique_ptr<KS3_ViewObjDescriptor> document(CreateDescriptor(task));
  if (!document) throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextBadPath).c_str());
  SaveProgress dialog(GetHwnd());
  SaveProgressSink sink(*document, dialog.Get());
  if (!document->IsNative()) document->RetargetTo3D();
  if (!document->PrepareSave())
    throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextPrepareSaveFailed).c_str());
  SaveCopyPackage(document->GetLocalFile(), *dialog.Get(), list);
  if (!document->CommitSave())
    throw VelError(MDocText(kTextSaveFailed).c_str(), MDocText(kTextCommitCopyFailed).c_str());
  return true;
}

void KS_MDocComponent::SaveCopyPackage(const WCHAR* target, KS_MDProgressDlg& dialog,
                                       const std::vector<KS3_DocumentEntry>& list) {
  IWorkspace* open = GetCurrentWorkspace();
  ks::ComPtr<IWorkspace> copy = MakeSaveWorkspace(false, target, kTextCannotCreatePackage);
  // Called only for its check: it raises when the open workspace has no working folder, before any
  // viewer writes.
  WorkingFolderOf(*this, open, kTextNoWorkingFolder);
  const ks::wstring folder = WorkingFolderOf(*this, copy.Get(), kTextNoWorkingFolder);
  const ULONG ticked =
      static_cast<ULONG>(std::count_if(list.begin(), list.end(), [](const KS3_DocumentEntry& e) { return e.checked; }));
  dialog.SetFirstLine(MDocText(ticked < 2 ? kTextSavingCopy : kTextSavingCopies).c_str());
  for (size_t i = 0; i < list.size(); ++i) {
    const KS3_DocumentEntry& entry = list[i];
    if (!entry.checked) continue;
    dialog.SetSecondLine(entry.name);
    dialog.UpdateProgress(static_cast<ULONG>(i + 1), ticked);
    KS_MDCompHost* host = m_hosts->FindByName(entry.name);
    // A ticked entry whose document is not hosted is left out of the copy without an error.
    if (!host) continue;
    // Here the worksheet is copied between the two viewer calls, so WriteDocumentFiles, which
    // makes them back to back, is not used.
    if (!ViewerAnswers(*host, u"SaveBinaries", folder)) throw VelError(MDocText(kTextBinariesFailed).c_str());
    CopyWorksheetInto(copy.Get(), open, ks::wstring(ks::WView(entry.name)), kTextCopyFailed);
    if (!ViewerAnswers(*host, u"SaveXML", folder)) throw VelError(MDocText(kTextXmlFailed).c_str());
  }
  WriteProperties(folder);
  dialog.SetFirstLine(MDocText(kTextWritingPackage).c_str());
  dialog.SetSecondLine(u"");
  dialog.UpdateProgress(0, 0);
  VARIANT_BOOL packed = VARIANT_FALSE;
  copy->Finalize(&packed);
  if (!packed) RaiseWorkspaceError(kTextFinalizeFailed, copy.Get());
}

// Writes a package without making it the component's workspace: the descriptor, the flags and the
// hosts' working folders stay as they are.
bool KS_MDocComponent::SavePackageTo(const WCHAR* target, bool activeOnly) {
  FireWorkspaceBeforeSave();
  IWorkspace* open = GetCurrentWorkspace();
  ks::ComPtr<IWorkspace> copy = MakeSaveWorkspace(true, target, kTextSaveFailed);
  // The fresh workspace's connection is the one dropped at the end.
  struct Unhook {
    KS_MDWorkspace* holder;
    ks::ComPtr<IWorkspace>& workspace;
    // Runs on success and on every exception. It holds the caller's pointer by reference, so copy
    // has to be declared before it.
    ~Unhook() { holder->ReleaseWorkspace(workspace, true); }
  } unhook{m_workspace.Get(), copy};
  if (!WorksheetsOf(open)) RaiseWorkspaceError(kTextSaveFailed, open);
  KS_MDCompHost* active = GetActiveHost();
  if (activeOnly) {
    if (!active) throw VelError(MDocText(kTextSaveFailed).c_str());
    CopyWorksheetInto(copy.Get(), open, active->GetName(), kTextSaveFailed);
  } else {
    CopyAllWorksheetsInto(copy.Get(), open, kTextSaveFailed);
  }
  const ks::wstring folder = WorkingFolderOf(*this, copy.Get(), kTextNoWorkingFolder);
  if (activeOnly) {
    WriteDocumentFiles(*active, folder);
    ClearViewerChanges(*active);
    if (!ViewerAnswers(*active, u"SavePreview", folder)) throw VelError(MDocText(kTextBinariesFailed).c_str());
  } else {
    // Two passes: all documents are written before the first preview is asked for. Unlike in
    // SavePackage, each viewer must deliver a preview, and one refusal ends the export.
    for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next()) WriteDocumentFiles(*host, folder);
    for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next())
      if (!ViewerAnswers(*host, u"SavePreview", folder)) throw VelError(MDocText(kTextBinariesFailed).c_str());
  }
  WriteProperties(folder);
  VARIANT_BOOL packed = VARIANT_FALSE;
  copy->Finalize(&packed);
  if (!packed) RaiseWorkspaceError(kTextFinalizeFailed, copy.Get());
  // Fired once the package is packed, while the fresh workspace is still held; it is released on
  // return.
  FireWorkspaceSave();
  return true;
}

}  // namespace mdoc
