// The automation members of IKSViewerComponent from dispid 101 on: the
// "Set" members store at once, the document members run in the member
// bracket (the ready wait where they need the control, their own error
// text, the host told at the end).
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/handover/export_formats.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/com/com_guard.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// Member error texts.
enum : UINT {
  // Each value here has to be non-zero, because Bracket reads 0 as "no error text" and then lets
  // an exception out instead of reporting it. The export members take their texts from
  // kExportFormats.
  kNewFailed = 1078,
  kNavigateFailed = 1090,
  kImportFailed = 1104,
  kOpenFailed = 1105,
  kCloseFailed = 1106,
  kSendMailFailed = 1085,
  kStopFailed = 1087,
  // Used by both Print and PrintFile.
  kPrintFailed = 1088,
  kPrintPreviewFailed = 1089,
  // Used by both Save and SaveAs.
  kSaveFailed = 1091,
  kSaveXmlFailed = 1092,
  kSaveBinariesFailed = 1102,
  kSavePreviewFailed = 1103,
};

// A null BSTR counts as empty text, so a host can clear a stored value by passing null.
ks::wstring TextOf(BSTR text) { return text ? ks::wstring(ks::BstrView(text)) : ks::wstring(); }

// Hosts pass paths in double quotes, as in a verb's parameters (a folder
// with a blank always comes so); the text is taken whole inside them
// (commas and all, however long).
ks::wstring_view Unquoted(BSTR text) {
  // The view points into the host's BSTR and must not outlive it; callers pass it on at once or
  // copy it.
  ks::wstring_view view = ks::BstrView(text);
  // The length test keeps a lone quote from being taken as both the opening and the closing one.
  // "C:/My Parts, old" in quotes gives C:/My Parts, old, and a bare pair of quotes gives an empty
  // text.
  if (view.size() >= 2 && view.front() == u'"' && view.back() == u'"') view = view.substr(1, view.size() - 2);
  return view;
}

}  // namespace

// Runs `work` between disabling the bar and telling the host. The answer travels only through
// `result`; the HRESULT is S_OK whenever the bracket returns. Being a template defined in this
// source file, it can be used only by the members here.
template <class Work>
HRESULT KS3_ViewerComponent::Bracket(bool waits, UINT errorText, VARIANT_BOOL* result, Work work) {
  bool answer = false;
  EnableBar(false);
  // If the wait fails, the work is skipped and the answer stays false, but the steps after it
  // still run, so the bar is refreshed and the host notified.
  if (!waits || WaitUntilReady()) {
    if (errorText) ClearStatusText();
    try {
      answer = work();
    } catch (...) {
      answer = false;
      // With an error text the exception ends here as a reported false. Without one it is thrown
      // on, so the members that pass 0 (DisplayHelp, ClpCopy, ClpPaste, DemandLoad) wrap their
      // call in ks::Guarded.
      if (errorText)
        ReportException(errorText);
      else
        throw;
    }
  }
  RefreshBar();
  if (auto host = Host()) host->SetBusy(VARIANT_FALSE);
  NotifyHost();
  // A null `result` is allowed here, unlike in the value members below, which answer E_POINTER.
  if (result) *result = answer ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Turns a member call into a task and runs it through RunVerb, the same table DoPerform uses, so
// member and verb behave alike. RunVerb answers true for a verb it doesn't know, so `verb` must be
// one that it or RunHandoverVerb handles.
HRESULT KS3_ViewerComponent::Member(const WCHAR* verb, BSTR parameter, bool waits, UINT errorText,
                                    VARIANT_BOOL* result) {
  KS3_Task task;
  task.SetVerb(verb);
  // A null parameter adds none. RunHandoverVerb treats a missing and an empty parameter alike: the
  // export verbs then show their dialog, and the folder verbs answer false.
  if (parameter) task.AddParameter(Unquoted(parameter));
  return Bracket(waits, errorText, result, [&] { return RunVerb(task); });
}

// --- the "Set" members: stored at once, without the bracket ---

HRESULT KS3_ViewerComponent::SetUID(BSTR bstrUID) {
  return ks::Guarded([&] {
    m_uid = TextOf(bstrUID);
    return S_OK;
  });
}

HRESULT KS3_ViewerComponent::SetName(BSTR bstrName) {
  return ks::Guarded([&] {
    m_name = TextOf(bstrName);
    // The name is kept even when there is no control yet; an existing control gets it at once.
    if (m_orbis) m_orbis->SceneSetName(ks::Bstr(m_name));
    return S_OK;
  });
}

HRESULT KS3_ViewerComponent::SetWorkspacePathName(BSTR path) {
  return ks::Guarded([&] {
    m_workspacePath = TextOf(path);
    return S_OK;
  });
}

// Goes through SetVerb, which builds the document's path from the folder and the stored uid, so
// SetUID has to be called before this.
HRESULT KS3_ViewerComponent::SetWorkingFolder(BSTR folder) {
  return ks::Guarded([&] {
    KS3_Task task;
    task.SetVerb(u"SetWorkingFolder");
    task.AddParameter(Unquoted(folder));
    SetVerb(task);
    return S_OK;
  });
}

HRESULT KS3_ViewerComponent::SetDocPath(BSTR path) {
  return ks::Guarded([&] {
    KS3_Task task;
    task.SetVerb(u"SetDocPath");
    // The text is parsed into separate parameters rather than unquoted whole, since SetVerb builds
    // the descriptor from the task's parameter list.
    task.ParseParameters(path);
    SetVerb(task);
    return S_OK;
  });
}

// --- document members ---

HRESULT KS3_ViewerComponent::New(VARIANT_BOOL* pVal) { return Member(u"New", nullptr, true, kNewFailed, pVal); }
HRESULT KS3_ViewerComponent::Navigate(BSTR url, VARIANT_BOOL* pVal) {
  return Member(u"Navigate", url, true, kNavigateFailed, pVal);
}
HRESULT KS3_ViewerComponent::Import(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"Import", path, true, kImportFailed, pVal);
}
// The task carries the verb "OpenXML" for this member too; RunVerb treats "Open" and "OpenXML" the
// same.
HRESULT KS3_ViewerComponent::Open(BSTR path, VARIANT_BOOL* pVal) { return OpenXML(path, pVal); }
HRESULT KS3_ViewerComponent::OpenXML(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"OpenXML", path, true, kOpenFailed, pVal);
}
// Doesn't wait for the control, so a view whose control never became ready can still be closed.
HRESULT KS3_ViewerComponent::Close(VARIANT_BOOL* pVal) {
  return Member(u"Close", nullptr, false, kCloseFailed, pVal);
}

// --- saving and handing the view on ---

HRESULT KS3_ViewerComponent::DisplayHelp() {
  return ks::Guarded([&] { return Bracket(false, 0, nullptr, [&] { return ShowHelp(); }); });
}
HRESULT KS3_ViewerComponent::ExportBMP(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"ExportBMP", path, false, kExportFormats[kExportBmp].errorText, pVal);
}
HRESULT KS3_ViewerComponent::ExportJPG(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"ExportJPG", path, false, kExportFormats[kExportJpg].errorText, pVal);
}
HRESULT KS3_ViewerComponent::ExportU3D(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"ExportU3D", path, false, kExportFormats[kExportU3d].errorText, pVal);
}
HRESULT KS3_ViewerComponent::ExportEMF(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"ExportEMF", path, false, kExportFormats[kExportEmf].errorText, pVal);
}
// Calls the export directly instead of going through Member: the format loop in RunHandoverVerb
// stops before kExportSection, so RunVerb would answer true for the section verb without exporting
// anything.
HRESULT KS3_ViewerComponent::ExportSectionEMF(BSTR path, VARIANT_BOOL* pVal) {
  // The null test comes first, so a null path and an empty one both lead to the dialog.
  const ks::wstring target(path ? Unquoted(path) : ks::wstring_view());
  return Bracket(false, kExportFormats[kExportSection].errorText, pVal, [&] {
    return target.empty() ? ExportWithDialog(kExportSection) : ExportSectionTo(target);
  });
}
HRESULT KS3_ViewerComponent::SendMail(VARIANT_BOOL* pVal) {
  return Member(u"SendMail", nullptr, true, kSendMailFailed, pVal);
}
HRESULT KS3_ViewerComponent::Stop(VARIANT_BOOL* pVal) { return Member(u"Stop", nullptr, true, kStopFailed, pVal); }
HRESULT KS3_ViewerComponent::Print(VARIANT_BOOL* pVal) { return Member(u"Print", nullptr, true, kPrintFailed, pVal); }
HRESULT KS3_ViewerComponent::PrintFile(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"PrintFile", path, true, kPrintFailed, pVal);
}
// The print-region flag has no use here.
HRESULT KS3_ViewerComponent::PrintPreview(VARIANT_BOOL, VARIANT_BOOL* pVal) {
  // RunVerb has no branch for a print preview and would answer true without showing one, so the
  // work is called directly.
  return Bracket(true, kPrintPreviewFailed, pVal, [&] { return PrintPreviewDocument(); });
}
HRESULT KS3_ViewerComponent::Save(VARIANT_BOOL* pVal) { return Member(u"Save", nullptr, false, kSaveFailed, pVal); }
HRESULT KS3_ViewerComponent::SaveAs(BSTR path, VARIANT_BOOL* pVal) {
  return Member(u"SaveAs", path, false, kSaveFailed, pVal);
}
HRESULT KS3_ViewerComponent::SaveXML(BSTR folder, VARIANT_BOOL* pVal) {
  return Member(u"SaveXML", folder, false, kSaveXmlFailed, pVal);
}
// Does the steps of Member by hand because the load has to come between the bracket's start and
// the verb. With a null folder the document is still loaded, and the verb then answers false.
HRESULT KS3_ViewerComponent::SaveBinaries(BSTR folder, VARIANT_BOOL* pVal) {
  KS3_Task task;
  task.SetVerb(u"SaveBinaries");
  if (folder) task.AddParameter(Unquoted(folder));
  // The binaries are the control's: a document never loaded is loaded first.
  return Bracket(false, kSaveBinariesFailed, pVal, [&] {
    DemandLoadDocument();
    return RunVerb(task);
  });
}
HRESULT KS3_ViewerComponent::SavePreview(BSTR folder, VARIANT_BOOL* pVal) {
  return Member(u"SavePreview", folder, false, kSavePreviewFailed, pVal);
}
HRESULT KS3_ViewerComponent::ClpCopy() {
  return ks::Guarded([&] { return Bracket(true, 0, nullptr, [&] { return CopyToClipboard(); }); });
}
HRESULT KS3_ViewerComponent::ClpPaste() {
  KS3_Task task;
  task.SetVerb(u"ClpPaste");
  return ks::Guarded([&] { return Bracket(true, 0, nullptr, [&] { return RunVerb(task); }); });
}

HRESULT KS3_ViewerComponent::DemandLoad() {
  // The load's own answer is dropped, as there is no `result` to put it in.
  return ks::Guarded([&] { return Bracket(false, 0, nullptr, [&] { return DemandLoadDocument(); }); });
}

// --- values ---

HRESULT KS3_ViewerComponent::GetHasChanged(VARIANT_BOOL* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = GetHasChangedFlag() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS3_ViewerComponent::SetHasChanged(VARIANT_BOOL val) {
  // Any value other than VARIANT_FALSE counts as changed, so a host that passes 1 instead of
  // VARIANT_TRUE (-1) is understood.
  MarkDocumentChanged(val != VARIANT_FALSE);
  return S_OK;
}

HRESULT KS3_ViewerComponent::GetControl(IDispatch** ppdispControl) {
  if (!ppdispControl) return E_POINTER;
  *ppdispControl = nullptr;
  // QueryInterface adds a reference that the caller has to release. Without a control the caller
  // gets null together with S_OK, so it must test the pointer and not only the HRESULT.
  if (m_orbis) m_orbis->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ppdispControl));
  return S_OK;
}

// The answer doesn't depend on a document or a control being there.
HRESULT KS3_ViewerComponent::CanCopySnapshot(VARIANT_BOOL* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = VARIANT_TRUE;
  return S_OK;
}

HRESULT KS3_ViewerComponent::CanCopyVectorSnapshot(VARIANT_BOOL* pVal) { return CanCopySnapshot(pVal); }

HRESULT KS3_ViewerComponent::GetViewerHostWnd(LONG* hWndHost) {
  if (!hWndHost) return E_POINTER;
  *hWndHost = static_cast<LONG>(reinterpret_cast<intptr_t>(m_controlHost));
  return S_OK;
}

// The command bar, whose height this member changes, comes with the
// command bars: without it the layout stays.
HRESULT KS3_ViewerComponent::LargeToolbars(VARIANT_BOOL large) {
  if (m_commandBar) {
    try {
      m_commandBar->SetLargeIcons(large != VARIANT_FALSE);
    } catch (...) {
      // The bar keeps its size.
    }
  }
  // The height is read after the icon size has changed, and the windows are laid out last; in
  // another order the layout would use the old height.
  if (m_splitBar) m_splitBar->SetTopMargin(BarHeight());
  LayoutWindows(false);
  return S_OK;
}

}  // namespace ksviewer
