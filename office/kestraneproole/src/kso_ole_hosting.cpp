// The viewer hosted in the Office OLE object's window: the window's
// messages (the host window and the reader control made at WM_CREATE, the
// document opened from the load timer, ControlUnloaded at WM_DESTROY), the
// deactivation questions, the preview snapshot and the save-back of the
// workspace into the object's document.
#include "office/kestraneproole/src/kso_ole_object.h"

#include "office/kestraneproole/src/ole_file_copy.h"
#include "platform/base/file.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/styles.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace proole {

namespace {

// Notifications a parent reflects back to the child that sent them arrive
// as the message plus this base.
constexpr UINT kReflectedBase = WM_USER + 0x1C00;
// (The messages the window layer has no name for yet are given by number.)
constexpr UINT kReflected[] = {WM_DRAWITEM,     WM_MEASUREITEM,  0x002D /* WM_DELETEITEM */,
                               0x0039 /* WM_COMPAREITEM */,       0x002E /* WM_VKEYTOITEM */,
                               0x002F /* WM_CHARTOITEM */,        WM_NOTIFY,       WM_COMMAND,
                               WM_HSCROLL,      WM_VSCROLL,      WM_CTLCOLORBTN,  WM_CTLCOLORDLG,
                               WM_CTLCOLOREDIT, 0x0134 /* WM_CTLCOLORLISTBOX */,  0x0132 /* WM_CTLCOLORMSGBOX */,
                               0x0137 /* WM_CTLCOLORSCROLLBAR */, WM_CTLCOLORSTATIC,
                               0x0210 /* WM_PARENTNOTIFY */};
// The two answers of IsObjectModified that are recognised. They are compared whole and with case;
// any other text leads to the comparison of paths.
constexpr const char16_t* kDocumentsChanged = u"DocumentsHaveChanged";
constexpr const char16_t* kDocumentsSaved = u"DocumentsSaved";
constexpr ULONG kSnapshotDpi = 96;

// The base is 0x0400 + 0x1C00 = 0x2000, so a reflected WM_COMMAND (0x0111) arrives as 0x2111 and
// matches here, while the plain 0x0111 does not.
bool IsReflected(UINT message) {
  for (UINT original : kReflected)
    if (message == kReflectedBase + original) return true;
  return false;
}

// A null workspace, like one without a name, gives an empty string.
ks::wstring FullName(IKSReaderWorkspace* workspace) {
  ks::Bstr name;
  if (workspace) workspace->get_FullName(name.Out());
  return ks::wstring(name.View());
}

}  // namespace

bool KSOleObject::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_CREATE:
      // The zero result lets window creation go on, so a host or viewer that could not be made
      // does not fail the object's window.
      OnCreate(window);
      return true;
    case WM_TIMER:
      OnTimer(window, static_cast<UINT_PTR>(w));
      return true;
    case WM_DESTROY:
      OnDestroy();
      return true;
    case WM_SIZE:
      OnSize(window);
      return true;
  }
  if (IsReflected(message)) {
    *result = DefWindowProcW(window, message - kReflectedBase, w, l);
    return true;
  }
  return false;
}

void KSOleObject::OnCreate(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  if (!host_) {
    AtlAxWinInit();
    host_ = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, client.left, client.top,
                            client.right - client.left, client.bottom - client.top, window, nullptr, nullptr,
                            nullptr);
    // Without a host window controlCreated_ is not set and no load is scheduled from here.
    if (!host_) return;
  }
  // A viewer already held is kept and not attached again. A new one is stored before it is
  // attached, so Viewer() already answers while the control is being hosted.
  if (!Viewer()) {
    CLSID viewerClass{};
    ks::ComPtr<IKSReader> viewer;
    if (SUCCEEDED(CLSIDFromProgID(kViewerProgId, &viewerClass)) &&
        SUCCEEDED(CoCreateInstance(viewerClass, nullptr, CLSCTX_ALL, ks::IidOf<IKSReader>(), viewer.PutVoid())) &&
        viewer) {
      SetViewer(viewer.Get());
      AtlAxAttachControl(viewer.Get(), host_, nullptr);
    }
  }
  controlCreated_ = true;
  // Deferred, so that WM_CREATE returns before the document is opened. This also picks up a
  // document set while the object had no window.
  LoadDocument(true);
}

void KSOleObject::OnTimer(HWND window, UINT_PTR id) {
  // A window timer repeats until it is killed. Killing it first makes the load a single shot, and
  // the branch below arms it again while the control is not ready.
  KillTimer(window, id);
  if (id != kLoadTimer) return;
  if (controlCreated_)
    OpenDocumentNow();
  else
    SetTimer(window, kLoadTimer, kLoadDelayMs, nullptr);
}

void KSOleObject::OpenDocumentNow() {
  if (!controlCreated_) {
    // Setting a timer with the same id on the same window replaces the running one, so repeated
    // requests do not pile up.
    if (ControlWindow()) SetTimer(ControlWindow(), kLoadTimer, kLoadDelayMs, nullptr);
    return;
  }
  ks::ComPtr<IKSReaderWorkspace> workspace = GetWorkspace(true);
  if (!workspace || !HasDocument()) return;
  VARIANT_BOOL opened = VARIANT_FALSE;
  workspace->Open(ks::Bstr(GetDocumentSource().GetSource()), 3, &opened);
}

void KSOleObject::OnSize(HWND window) {
  // The window can be sized before its host exists or after EndActivation has dropped the handle.
  if (!host_) return;
  RECT client{};
  GetClientRect(window, &client);
  SetWindowPos(host_, HWND_TOP, client.left, client.top, client.right - client.left, client.bottom - client.top,
               SWP_SHOWWINDOW);
}

void KSOleObject::OnDestroy() { events_.FireDispatch(ksReaderControlUnloaded); }

HRESULT KSOleObject::LoadDocument(bool deferred) {
  if (!deferred) {
    OpenDocumentNow();
    return S_OK;
  }
  // Without a window nothing is scheduled and the answer is still S_OK; the path stays in the
  // holder and OnCreate asks for the load once a window exists.
  if (ControlWindow()) SetTimer(ControlWindow(), kLoadTimer, kLoadDelayMs, nullptr);
  return S_OK;
}

// ---- deactivation

HRESULT KSOleObject::InPlaceDeactivate() {
  // The questions need the viewer's workspace and may take a snapshot, so they come before
  // EndActivation, which quits the viewer.
  AskDeactivationQuestions();
  return EndActivation();
}

HRESULT KSOleObject::OnPreVerbHide() {
  // Hiding splits the deactivation in two: the questions run here, before DoVerb hides the window,
  // and the viewer is ended in OnPostVerbHide.
  AskDeactivationQuestions();
  return S_OK;
}

HRESULT KSOleObject::OnPostVerbHide() {
  EndActivation();
  return S_OK;
}

HWND KSOleObject::QuestionOwner() const { return ControlWindow() ? ControlWindow() : ContainerWindow(); }

void KSOleObject::AskDeactivationQuestions() {
  IKSReader* viewer = Viewer();
  if (!viewer) return;
  ks::ComPtr<IKSReaderWorkspace> workspace;
  viewer->get_Workspace(workspace.Put());
  // A viewer without a workspace holds nothing to keep.
  if (!workspace) return;
  const ks::wstring fullName = FullName(workspace.Get());
  const ks::wstring documentPath = GetDocumentSource().GetSource();
  // Cleared first, so that a Yes from an earlier deactivation cannot cause a save in this one.
  saveRequested_ = false;
  bool refresh = false;
  ks::Bstr state;
  workspace->IsObjectModified(state.Out());
  const ks::wstring_view answer = state.View();
  if (answer == kDocumentsChanged) {
    saveRequested_ = MessageBoxW(QuestionOwner(), kSaveChangesQuestion, kQuestionCaption, MB_YESNO) == IDYES;
  } else if (answer == kDocumentsSaved) {
    // Already saved in the viewer: the preview is taken anew, but saveRequested_ stays false and
    // SnapshotInto does not call SaveDocument.
    refresh = true;
  } else if (fullName != documentPath) {
    // Reached when the answer is neither known text. With document "a.3D" and workspace "b.3D" the
    // user is asked; with equal paths nothing is asked, refreshed or saved. The comparison is
    // exact, so a difference in case counts as another file.
    saveRequested_ = MessageBoxW(QuestionOwner(), kNewFileQuestion, kQuestionCaption, MB_YESNO) == IDYES;
  }
  // UpdatePreview leads through RefreshPreview to SnapshotInto, where saveRequested_ decides on
  // the save. A No leaves both flags false and the old preview in place.
  if (saveRequested_ || refresh) UpdatePreview();
}

HRESULT KSOleObject::EndActivation() {
  // The qualified call goes past this class's own InPlaceDeactivate, which would ask the questions
  // again and come back here.
  const HRESULT hr = ks::ActiveXControl::InPlaceDeactivate();
  if (SUCCEEDED(hr)) {
    if (ks::ComPtr<IKSReader> viewer = Viewer()) {
      // The local pointer keeps the viewer alive for the quit, while the holder is emptied first:
      // a call that comes in during QuitApplication finds no viewer and answers OLE_E_NOTRUNNING.
      // If the deactivation fails, viewer and host are both kept.
      SetViewer(nullptr);
      viewer->QuitApplication();
    }
    host_ = nullptr;
  }
  return hr;
}

// ---- preview snapshot and save-back

HRESULT KSOleObject::RefreshPreview(bool saveBack) {
  IKSReader* viewer = Viewer();
  if (!viewer) return S_OK;
  ks::ComPtr<IKSReaderDocument> document;
  if (FAILED(viewer->get_ActiveDocument(document.Put())) || !document) return S_OK;
  ks::ComPtr<IDispatch> viewerObject;
  if (FAILED(document->GetViewerObject(viewerObject.Put())) || !viewerObject) return S_OK;
  // The viewer object is asked for each interface in turn; the template serves both because they
  // share the SnapshotForOffice call.
  if (ks::ComPtr<IOrbis> orbis = viewerObject.As<IOrbis>()) SnapshotInto(orbis.Get(), saveBack);
  if (ks::ComPtr<IPlover> plover = viewerObject.As<IPlover>()) SnapshotInto(plover.Get(), saveBack);
  return S_OK;
}

template <class SnapshotViewer>
void KSOleObject::SnapshotInto(SnapshotViewer* viewer, bool saveBack) {
  WCHAR path[kTempPathUnits];
  if (MakeUniqueTempPath(path, u"~KSR3D.BMP")) {
    RECT window{};
    if (ControlWindow()) GetWindowRect(ControlWindow(), &window);
    VARIANT_BOOL taken = VARIANT_FALSE;
    viewer->SnapshotForOffice(ks::Bstr(path), static_cast<ULONG>(window.right - window.left),
                              static_cast<ULONG>(window.bottom - window.top), kSnapshotDpi, &taken);
    // A snapshot that was not taken leaves the former preview. The picture is loaded before the
    // temporary file is deleted below, and the file goes in either case.
    if (taken != VARIANT_FALSE) {
      LoadPreviewFile(path, true);
      SetPreviewModified(true);
    }
    DeleteFileW(path);
  }
  NotifyViewAndData();
  // The save comes before the container's SaveObject because it can switch the object to a new
  // document path, and the container should then store that one.
  if (saveBack && saveRequested_) SaveDocument();
  if (IOleClientSite* site = ClientSite()) site->SaveObject();
}

HRESULT KSOleObject::SaveDocument() {
  IKSReader* viewer = Viewer();
  if (!viewer) return OLE_E_NOTRUNNING;
  ks::ComPtr<IKSReaderWorkspace> workspace;
  viewer->get_Workspace(workspace.Put());
  if (!workspace) return E_FAIL;
  const ks::wstring fullName = FullName(workspace.Get());
  VARIANT_BOOL saved = VARIANT_FALSE;
  // When the workspace shows another file than the embedded one, its content goes to a new
  // temporary file, which becomes the object's document. With equal paths it is saved in place.
  if (fullName != GetDocumentSource().GetSource()) {
    // A file made here for this save, never a name another holds.
    WCHAR path[kTempPathUnits];
    if (!MakeUniqueTempPath(path, RandomTempName(u"~KSOE", u".3D").c_str())) return E_FAIL;
    ks::ComPtr<IOleClientSite> site;
    QueryClientSite(site.Put());
    SetDocumentFile(path, site.Get(), false);
    workspace->SaveAs(ks::Bstr(path), 0, &saved);
  } else {
    workspace->Save(0, &saved);
  }
  return S_OK;
}

}  // namespace proole
