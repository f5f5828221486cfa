// Documents: opening a path into the control (or the browser host),
// importing, the empty document, the deferred load of a workspace scene,
// resetting, and links to the workspace's other documents.
#include <memory>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/documents/document_link.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/late_bound.h"
#include "components/viewer3d/src/window/wait_cursor.h"
#include "platform/ui/message_queue.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/net/url_download.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint.h"
#include "ui/iksui_settings.h"
#include "utility/vel_error.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "workspace/iworkspace_host.h"

namespace ksviewer {
namespace {

// Letter case is folded for A to Z only; other characters must match exactly. For "Part.3d"
// against ".3D" the sizes are 7 and 3, so the comparison starts at index 4 and finds a match.
bool EndsWithNoCase(ks::wstring_view text, ks::wstring_view end) {
  // This must come first: with a text shorter than the ending, the unsigned subtraction below
  // would wrap and index far outside the text.
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char16_t a = text[text.size() - end.size() + i], b = end[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
    if (a != b) return false;
  }
  return true;
}

// Both kinds of slash count, and the last one wins: "C:\Docs/a.xml" gives "a.xml". A path without
// a slash is returned whole, and one that ends in a slash gives an empty name.
ks::wstring FileNameOf(const ks::wstring& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == ks::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Wraps the text as the one parameter of an "Open" task, so a plain path takes the same way to a
// descriptor as any task. The caller owns the result and must expect null.
KS3_ViewObjDescriptor* KS3_ViewerComponent::MakeDescriptorFromText(const ks::wstring& text) {
  KS3_Task task;
  task.SetVerb(u"Open");
  task.AddParameter(text);
  return CreateDescriptor(task);
}

// Takes ownership: the descriptor held before is destroyed, and null leaves the component without
// a document. The changed flag is cleared here, so whoever wants the new document marked as
// changed must do it after this call.
void KS3_ViewerComponent::SetDocumentDescriptor(KS3_ViewObjDescriptor* descriptor) {
  m_document.reset(descriptor);
  m_changed = false;
}

void KS3_ViewerComponent::ShowLoadMessage(UINT text) {
  MessageBoxW(nullptr, ViewerText(text).c_str(), ViewerText(kTextMessageCaption).c_str(), MB_ICONERROR);
}

// Builds a descriptor, shows the window that suits it, then either loads at once or, for an XML
// scene without force, only keeps the descriptor for DemandLoadDocument. False means the load was
// refused; a missing descriptor, an overlong path or an exception from the load reaches the caller
// as a throw.
bool KS3_ViewerComponent::OpenFromPath(const ks::wstring& path, bool force) {
  if (HWND window = GetHwnd()) KillTimer(window, kInterfaceTimer);
  SetStatusText(ViewerText(kTextOpening).c_str());
  WaitCursor wait;
  // A path the descriptors would cut names another file: refused whole.
  if (path.size() >= KS3_ViewObjDescriptor::kPathBufferLength)
    throw VelError(ViewerFormat(kTextTooLong, path.c_str()).c_str());
  // Held by a smart pointer until a branch below releases it to m_document. When the load fails or
  // throws, the new descriptor is destroyed and the previous document's descriptor stays in place.
  std::unique_ptr<KS3_ViewObjDescriptor> descriptor(MakeDescriptorFromText(path));
  if (!descriptor) throw VelError(ViewerText(kTextNoDocument).c_str());
  // Documents an importer cannot read but the browser can show (pages,
  // office documents, pictures) go to the browser host; any other file is
  // the control's, which names a missing importer.
  const bool threeD = Is3DDocument(descriptor.get()) ||
                      !(IsDocumentExtension(descriptor->GetSource()) || descriptor->IsPicture());
  // A file that is not 3D goes to the browser only with a listed extension or as a picture:
  // "Spec.pdf" gives false, while a file of an unknown kind gives true and ends at the control's
  // importer lookup.
  ShowDocumentWindows(threeD);
  if (m_orbis) m_orbis->SetPrintCommentData(ks::Bstr(m_workspacePath), ks::Bstr(m_name));
  bool result = true;
  if (!descriptor->IsXmlScene() || force) {
    // Cleared before the load, so that a deferral left by an earlier scene cannot start a second
    // load later.
    m_deferredLoad = false;
    bool loaded = false;
    try {
      loaded = LoadDescriptor(descriptor.get());
    } catch (...) {
      SetStatusText(ViewerText(kTextOpenFailed).c_str());
      // Without a browser host there is nothing to show in its place, so the control's window
      // comes back before the exception goes on.
      if (!m_browser) ShowDocumentWindows(true);
      throw;
    }
    if (loaded) {
      SetDocumentDescriptor(descriptor.release());
      SetStatusText(nullptr);
    } else {
      SetStatusText(ViewerText(kTextOpenFailed).c_str());
      result = false;
    }
  } else {
    // True is returned for a deferred scene although nothing has been loaded yet; a failure shows
    // only when DemandLoadDocument runs.
    m_deferredLoad = true;
    SetDocumentDescriptor(descriptor.release());
    SetStatusText(nullptr);
  }
  if (m_document && m_settings) {
    try {
      SetUIUserName(m_document->GetTitle());
    } catch (...) {
      // The settings object is only told; a refusal changes nothing here.
    }
  }
  UpdateInterface();
  return result;
}

bool KS3_ViewerComponent::ImportFromPath(const ks::wstring& path) {
  // Force is set because an import must read an XML scene now instead of deferring it.
  const bool done = OpenFromPath(path, true);
  // Must follow the open, since taking over the new descriptor clears the changed flag.
  if (done) MarkDocumentChanged(true);
  return done;
}

// Empties browser, control and descriptor in turn. Exceptions are swallowed and the result is true
// in either case, so it tells the caller nothing about a step that failed.
bool KS3_ViewerComponent::ResetDocument() {
  WaitCursor wait;
  try {
    if (m_browser) {
      // Stays false while the blank page replaces the document and is set again near the end of
      // the reset.
      m_browserReady = false;
      CallByName(m_browser.Get(), u"Navigate", DISPATCH_METHOD, {ks::Variant(ks::Bstr(u"about:blank"))});
    }
    ShowDocumentWindows(true);
    if (m_orbis) {
      m_orbis->put_SpinX(0);
      m_orbis->put_SpinY(0);
      m_orbis->put_SpinZ(0);
      m_orbis->put_ReferenceFrame(1);
    }
    SetStatusText(ViewerText(kTextReset).c_str());
    SetDocumentDescriptor(nullptr);
    // Without this a deferral would outlive its descriptor and apply to the next document that is
    // set.
    m_deferredLoad = false;
    if (m_orbis) m_orbis->NewScene();
    // From here on, the control's update events no longer mark the document as changed;
    // OnControlEvent checks this flag first.
    m_modelLoaded = false;
    NotifyHost();
    SetStatusText(nullptr);
    UpdateInterface();
    // Comes after NewScene, because events raised while the scene is emptied could have marked the
    // document as changed.
    MarkDocumentChanged(false);
    m_browserReady = true;
    // The emptied view is drawn once the thread is idle, not at once: an
    // open that follows draws its model first, and the empty frame (a full
    // render of the control) is never made.
    if (HWND control = GetControlWindow()) InvalidateRect(control, nullptr, FALSE);
    UpdateInterface();
  } catch (...) {
    // A reset always ends with an empty component.
  }
  return true;
}

bool KS3_ViewerComponent::StartNewDocument() {
  ResetDocument();
  // The name is built from the component's uid: a uid of "A1" gives "plv_A1.xml".
  if (m_orbisPrivate) m_orbisPrivate->CloseLoading(ks::Bstr(u"plv_" + m_uid + u".xml"));
  return true;
}

bool KS3_ViewerComponent::LoadDescriptor(KS3_ViewObjDescriptor* descriptor) {
  WaitCursor wait;
  if (m_browserMode) return NavigateBrowser(descriptor);
  return LoadIfReady(descriptor);
}

// The control must have reported its initialization, which sets m_ready; before that the load is
// refused without a message. The settings are read only after the model is in.
bool KS3_ViewerComponent::LoadIfReady(KS3_ViewObjDescriptor* descriptor) {
  if (!m_ready) return false;
  if (!LoadIntoControl(descriptor)) return false;
  LoadViewSettings();
  // The high bit tells that Shift is down at this moment: holding the key during a load leaves the
  // saved layout out, while the view settings are still applied.
  if (!(GetAsyncKeyState(VK_SHIFT) & 0x8000)) LoadLayoutSettings();
  return true;
}

// Scenes (".3D", ".xml") are read by the control itself; for any other file the import manager
// names an importer, which is created and handed to the control. A missing manager or importer is
// reported in a message box.
bool KS3_ViewerComponent::LoadIntoControl(KS3_ViewObjDescriptor* descriptor) {
  if (!m_orbis || !descriptor) return false;
  const WCHAR* local = descriptor->GetLocalFile();
  if (!local || !local[0]) return false;
  const ks::wstring path(ks::WView(local));
  SetStatusText(ViewerFormat(kTextLoading, FileNameOf(path).c_str()).c_str());
  // Both ways of loading judge success by this value alone: a call that fails without writing it
  // leaves -1, which reads as not loaded.
  LONG loaded = -1;
  if (EndsWithNoCase(path, u".3D") || EndsWithNoCase(path, u".xml")) {
    m_orbis->SceneImportFile(ks::Bstr(path), &loaded);
    return loaded != -1;
  }
  ks::ComPtr<ITarnel> manager;
  if (FAILED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<ITarnel>(),
                              manager.PutVoid())) ||
      !manager) {
    ShowLoadMessage(kTextNoImportManager);
    return false;
  }
  ks::Bstr clsidText;
  manager->GetImporterCLSIDFromFileName(ks::Bstr(path), clsidText.Out());
  CLSID clsid{};
  ks::ComPtr<IUnknown> importer;
  // The tests run in order and stop at the first failure: no importer for the file name, a text
  // that is no CLSID, an importer that cannot be created. All three end in the same message.
  if (clsidText.View().empty() || FAILED(CLSIDFromString(clsidText.Get(), &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), importer.PutVoid()))) {
    ShowLoadMessage(kTextNoImporter);
    return false;
  }
  m_orbisPrivate->ImportByImporter(ks::Bstr(path), importer.Get(), &loaded);
  return loaded != -1;
}

// The browser gets the path of the downloaded cache copy, not the source itself. The host is
// created on first use and kept for later documents.
bool KS3_ViewerComponent::NavigateBrowser(KS3_ViewObjDescriptor* descriptor) {
  if (!m_browser) CreateBrowserHost(kBrowserProgId);
  WCHAR cached[KS3_ViewObjDescriptor::kPathBufferLength] = {};
  if (FAILED(URLDownloadToCacheFileW(nullptr, descriptor->GetSource(), cached,
                                     KS3_ViewObjDescriptor::kPathBufferLength, 0, nullptr)))
    return false;
  return SUCCEEDED(CallByName(m_browser.Get(), u"Navigate", DISPATCH_METHOD, {ks::Variant(ks::Bstr(cached))}));
}

// Runs a load that OpenFromPath put off. True says only that a document is held, even when its
// load has just failed; the status text carries the failure.
bool KS3_ViewerComponent::DemandLoadDocument() {
  if (!m_document) return false;
  if (m_deferredLoad) {
    // Cleared before the attempt, so a scene that fails or throws is not tried again on the next
    // demand.
    m_deferredLoad = false;
    // As an open does: the loading text gives way to the default, or to
    // the failure's.
    const bool loaded = LoadDescriptor(m_document.get());
    SetStatusText(loaded ? nullptr : ViewerText(kTextOpenFailed).c_str());
  }
  return true;
}

// Looks the name up as a component uid in the main frame's worksheet manager, then activates that
// component with the rest of the link. An unknown name is told in the status line; a frame without
// the manager fails silently.
bool KS3_ViewerComponent::ActivateLinkedDocument(const ks::wstring& name, const ks::wstring& rest) {
  ks::ComPtr<IWorksheetComponentMgr> manager;
  IUnknown* frame = GetMainFrameObject();
  if (!frame || FAILED(frame->QueryInterface(IID_IWorksheetComponentMgr, manager.PutVoid())) || !manager)
    return false;
  ks::Bstr uid;
  manager->GetComponentUIDfromName(ks::Bstr(name), uid.Out());
  if (uid.View().empty()) {
    SetStatusText(ViewerFormat(kTextNoLinkedDocument, name.c_str()).c_str());
    return false;
  }
  // Starts as false, so an activation call that fails without writing it counts as not activated.
  VARIANT_BOOL activated = VARIANT_FALSE;
  manager->ActivateComponent(uid.Get(), ks::Bstr(rest), &activated);
  return activated != VARIANT_FALSE;
}

}  // namespace ksviewer
