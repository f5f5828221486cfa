// The 3D control's model loading: the import members fill the control's
// load request, one load thread per process carries it out, the window
// thread waits (or polls) and then runs the completion step, which fires
// ImportModelCompleted.
//
// The load thread never sends anything to the window thread: it writes the
// request's result and the process's last result, queues its reports and
// signals the wait's condition. The window thread delivers the queued
// reports while it waits and before the completion event, and joins the
// thread (the handle is waited on and closed, never left to run alone).
#include <chrono>

#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/base/wait.h"
#include "platform/com/apartment.h"
#include "utility/vel_critical_lock.h"
#include "utility/vel_error.h"
#include "utility/vel_log.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/views/ox_viewport.h"

namespace {

// The loaders keep several 4096-character path buffers on the stack; the
// thread gets more than the 3 MB that would need.
constexpr SIZE_T kOrbisLoadStackBytes = SIZE_T(8) << 20;
constexpr DWORD kOrbisLoadFirstWaitMs = 300;
constexpr DWORD kOrbisLoadWaitStepMs = 140;
constexpr UINT kOrbisPollPeriodMs = 150;
constexpr LONG kOrbisLoadThreadError = static_cast<LONG>(0xC00402EE);

long OrbisNodeIdOf(IUnknown* pointNode) {
  if (!pointNode) return 0;
  ks::ComPtr<IKS_Node> node;
  if (FAILED(pointNode->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid())) || !node) return 0;
  LONG id = 0;
  node->get_id(&id);
  return id;
}

bool OrbisEmptyName(BSTR name) { return !name || SysStringLen(name) == 0; }

}  // namespace

long Orbis::LastLoadResult() { return orbis3d::OrbisProcess::Instance().lastLoadResult.load(); }

void Orbis::ReportError(LONG code, const ks::wstring& text, bool toEvents) {
  if (GetCurrentThreadId() == loadThread_.threadId.load()) {
    loadThread_.Queue({code, text, toEvents, ks::wstring()});
    return;
  }
  const bool events = events_.ErrorEvents();
  if (!toEvents) events_.SetErrorEvents(false);
  reporter_.ReportError(code, text.c_str());
  events_.SetErrorEvents(events);
}

void Orbis::DeliverLoadReports() {
  for (const orbis3d::OrbisQueuedReport& report : loadThread_.TakeReports()) {
    if (!report.overlayTitle.empty()) {
      overlay_.Show(true, report.overlayTitle.c_str(), report.text.c_str());
    } else {
      ReportError(report.code, report.text, report.toEvents);
    }
  }
}

void Orbis::ShowLoadingOverlay(const ks::wstring& reference) {
  // The overlay belongs to the window thread, which draws it during the wait.
  orbis3d::OrbisQueuedReport report;
  report.overlayTitle = u"Loading...";
  report.text = reference;
  if (GetCurrentThreadId() == loadThread_.threadId.load()) {
    loadThread_.Queue(std::move(report));
  } else {
    overlay_.Show(true, report.overlayTitle.c_str(), report.text.c_str());
  }
}

void Orbis::SetProgress(float percent) {
  // A repeat changes nothing. Compared with this control's own value, not
  // the process's last one: another control's equal value must not keep
  // this one's progress where it was.
  if (progress_.exchange(percent) == percent) return;
  orbis3d::OrbisProcess::Instance().lastProgress.store(percent);
}

OX_LoadRequest Orbis::FillRequest(const WCHAR* path, long importerType, IKS_Node* parent, IUnknown* importer,
                                  IStorage* storage) {
  OX_LoadRequest request;
  request.owner = this;
  request.command = kOrbisLoadCommand;
  request.path = ks::Bstr(path ? path : u"");
  request.result = -1;
  request.importerType = importerType;
  request.parentNode = parent;
  request.importer = importer;
  request.storage = storage;
  documentPath_ = path ? path : u"";
  return request;
}

bool Orbis::StartLoadThread(bool pollTimer, OX_LoadRequest next) {
  auto& process = orbis3d::OrbisProcess::Instance();
  if (loadFlags_.Loading()) return false;
  // The page may have come since the window did; the load thread only reads the mode.
  DetectHost();
  bool idle = false;
  if (!process.loaderBusy.compare_exchange_strong(idle, true)) {
    pending_ = true;
    return false;
  }
  pending_ = false;
  // Only an accepted request replaces the one a running thread may still read.
  JoinLoadThread();
  request_ = std::move(next);
  errorText_.clear();
  SetProgress(0.0f);
  loadFlags_.StartLoad();
  CreateLoadThread();
  if (pollTimer) ArmTimer(orbis3d::kOrbisProgressTimer, kOrbisPollPeriodMs);
  return true;
}

bool Orbis::CreateLoadThread() {
  // Not done from before the thread runs, so no waiter takes the start for the end.
  loadThread_.Begin();
  DWORD id = 0;
  HANDLE thread = threadStarter_(nullptr, kOrbisLoadStackBytes, &Orbis::LoadThreadProc, &request_, 0, &id);
  if (!thread) {
    const DWORD error = GetLastError();
    // Nothing was loaded: the completion reports -1, not the previous load's result.
    orbis3d::OrbisProcess::Instance().lastLoadResult = -1;
    loadThread_.SetDone();
    ReportError(kOrbisLoadThreadError, u"The load thread could not be created (system error " +
                                           ks::ToUtf16(std::to_string(error)) + u").");
    return false;
  }
  loadThread_.handle = thread;
  return true;
}

void Orbis::JoinLoadThread() {
  if (!loadThread_.handle) return;
  WaitForSingleObject(loadThread_.handle, INFINITE);
  CloseHandle(loadThread_.handle);
  loadThread_.handle = nullptr;
  loadThread_.threadId = 0;
}

DWORD Orbis::LoadThreadProc(LPVOID parameter) {
  auto& request = *static_cast<OX_LoadRequest*>(parameter);
  Orbis& control = *request.owner;
  control.loadThread_.threadId = GetCurrentThreadId();
  VelCriticalLock lock(orbis3d::OrbisProcess::Instance().loadSection);
  control.RunLoadRequest(request);
  return 0;
}

void Orbis::RunLoadRequest(OX_LoadRequest& request) {
  auto& last = orbis3d::OrbisProcess::Instance().lastLoadResult;
  if (CoInitialize(nullptr) == RPC_E_CHANGED_MODE) {
    loadThread_.Finish(-1, last);
    return;
  }
  long result = -1;
  try {
    if (request.command == kOrbisLoadCommand) {
      ks::Bstr path(request.path);
      std::unique_ptr<OX_LoadingContext> context =
          request.storage ? std::make_unique<OX_LoadingContext>(request.storage.Get(), path.Get())
                          : std::make_unique<OX_LoadingContext>(path.Get());
      collectedFiles_.clear();
      // The background picture first; the document loads whatever it gives.
      const char16_t first = backgroundText_.empty() ? u'\0' : backgroundText_[0];
      if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z')) LoadBackgroundPicture(backgroundText_);
      LONG parentId = 0;
      if (request.parentNode) request.parentNode->get_id(&parentId);
      LoadDocument(context.get(), path, request.importerType, parentId, &request.result, request.importer.Get());
      result = request.result;
    } else {
      result = last.load();
    }
  } catch (const VelError& error) {
    VelLog().Fatal(u"Load thread", error.GetMessage());
    result = -1;
  } catch (const std::exception&) {
    result = -1;
  }
  CoUninitialize();
  loadThread_.Finish(result, last);
}

long Orbis::ImportAndWait(BSTR fileName, long importerType, IUnknown* pointNode, IStorage* storage,
                          IUnknown* importer) {
  long result = OrbisNodeIdOf(pointNode);
  if (!IsInitialized()) return 0;
  ks::ComPtr<IKS_Node> parent;
  if (pointNode) pointNode->QueryInterface(ks::IidOf<IKS_Node>(), parent.PutVoid());
  const ks::wstring name = fileName ? ks::wstring(ks::BstrView(fileName)) : ks::wstring();
  // The registry entry of the last documents comes with the registry settings.
  UpdateLiveEntry();
  if (!StartLoadThread(false, FillRequest(name.c_str(), importerType, parent.Get(), importer, storage)))
    return result;
  if (renderer_) {
    renderer_->DisableRendererPreference(RendererPreferenceDisplayInfo);
    renderer_->EnableRendererPreference(RendererPreferenceDisplayLogo);
  }
  Redraw();
  if (renderer_) renderer_->EnableRendererPreference(RendererPreferenceDisplayProgressBar);
  // No messages are dispatched here: the window stays alive by the redraws.
  bool done = loadThread_.WaitDone(kOrbisLoadFirstWaitMs);
  while (!done) {
    DeliverLoadReports();
    Redraw();
    ShowBrowserStatus(u"Loading " + ks::ToUtf16(std::to_string(static_cast<int>(progress_.load()))) + u"%: " +
                      documentPath_);
    done = loadThread_.WaitDone(kOrbisLoadWaitStepMs);
  }
  JoinLoadThread();
  DeliverLoadReports();
  result = LastLoadResult();
  if (renderer_) {
    if (host_ != orbis3d::OrbisHostKind::kWebPageWithoutBrowser)
      renderer_->DisableRendererPreference(RendererPreferenceDisplayLogo);
    renderer_->DisableRendererPreference(RendererPreferenceDisplayProgressBar);
  }
  frameOnly_ = false;
  fullRedraw_ = true;
  // The loaded scene takes the display settings and the properties as they
  // stand (the scene link's background colour among them).
  ApplyDisplaySettings();
  OnLoadComplete();
  orbis3d::OrbisProcess::Instance().loaderBusy = false;
  loadFlags_.SetLoading(false);
  return result;
}

bool Orbis::StartLoad(const WCHAR* path) {
  if (!IsInitialized()) return false;
  return StartLoadThread(true, FillRequest(path, -1, nullptr, nullptr, nullptr));
}

HRESULT Orbis::OnLoadComplete() {
  const bool displayWish = displayEnabled_;
  bool showDisplay = displayWish;
  if (loadThread_.Done()) {
    JoinLoadThread();
    DeliverLoadReports();
    overlay_.Show(true, u"Loading...", u"");  // an empty line takes the overlay away
    displayEnabled_ = false;
    fullRedraw_ = true;
    orbis3d::OrbisProcess::Instance().loaderBusy = false;
    loadFlags_.SetLoading(false);
    SetSceneReady(true);
    if (renderer_) renderer_->DisableRendererPreference(RendererPreferenceDisplayProgressBar);
    if (LastLoadResult() != -1) {
      UpdateSceneExtents(63);
      // Every viewport shows the whole scene, the active one the start view.
      FitViewportsToScene();
      ShowStartView();
      if (scene_ && scene_->Kernel3()) {
        scene_->Kernel3()->UpdateAll();
      }
    }
    if (showDisplay) displayEnabled_ = true;
    // The spin starts with camera navigation (every spin speed is zero until then).
    if (renderer_ && host_ != orbis3d::OrbisHostKind::kWebPageWithoutBrowser)
      renderer_->DisableRendererPreference(RendererPreferenceDisplayLogo);
  }
  loadThread_.SetDone();
  if (LastLoadResult() != -1) ShowBrowserStatus(u"Kestrane : " + documentPath_);
  if (style_.buttonLogo == 1) ArmTimer(orbis3d::kOrbisMenuButtonTimer, 5000);
  return FireImportModelCompleted(LastLoadResult());
}

void Orbis::FitViewportsToScene() {
  if (scene_) {
    GP_Point<double> minimum, maximum;
    scene_->GetSceneExtents(minimum, maximum);
    for (const auto& viewport : viewports_) viewport->FitBox(minimum, maximum);
  }
  // The completion has just measured the scene: the box is not walked again.
  Redraw(true, 0);
}

HRESULT Orbis::FireImportModelCompleted(long result) {
  if (!loadThread_.Done()) return S_OK;
  return events_.Fire_ImportModelCompleted(result);
}

// --- the import members ------------------------------------------------------------

HRESULT Orbis::SceneImportFile(BSTR fileName, LONG* result) {
  if (!result) return E_POINTER;
  *result = 0;
  if (!IsInitialized()) return S_OK;
  if (OrbisEmptyName(fileName)) {
    // The user chooses the file; a cancelled dialog imports nothing.
    ks::wstring chosen;
    if (!RunFileDialog(chosen, false)) return S_OK;
    return SceneImportTypedAsAssembly(ks::Bstr(chosen.c_str()), -1, nullptr, result);
  }
  return SceneImportTypedAsAssembly(fileName, -1, nullptr, result);
}

HRESULT Orbis::SceneImportAssembly(BSTR fileName, IUnknown* pointNode, LONG* result) {
  return SceneImportTypedAsAssembly(fileName, -1, pointNode, result);
}

HRESULT Orbis::SceneImportFileTyped(BSTR fileName, LONG impID, LONG* result) {
  return SceneImportTypedAsAssembly(fileName, impID, nullptr, result);
}

HRESULT Orbis::SceneImportTypedAsAssembly(BSTR fileName, LONG impID, IUnknown* pointNode, LONG* result) {
  if (!result) return E_POINTER;
  *result = ImportAndWait(fileName, impID, pointNode, nullptr, nullptr);
  return S_OK;
}

HRESULT Orbis::SceneImportFileFromStorage(IStorage* storagePtr, BSTR fileName, LONG* result) {
  if (!result) return E_POINTER;
  *result = 0;
  if (!IsInitialized()) return S_OK;
  if (OrbisEmptyName(fileName)) {
    VelLog().Information(u"SceneImportFileFromStorage", u"No stream name given: nothing imported.");
    return S_OK;
  }
  return SceneImportTypedAsAssemblyFromStorage(storagePtr, fileName, -1, nullptr, result);
}

HRESULT Orbis::SceneImportFileTypedFromStorage(IStorage* storagePtr, BSTR fileName, LONG impID, LONG* nodID) {
  return SceneImportTypedAsAssemblyFromStorage(storagePtr, fileName, impID, nullptr, nodID);
}

HRESULT Orbis::SceneImportTypedAsAssemblyFromStorage(IStorage* storagePtr, BSTR fileName, LONG impID,
                                                     IUnknown* pointNode, LONG* result) {
  if (!result) return E_POINTER;
  *result = ImportAndWait(fileName, impID, pointNode, storagePtr, nullptr);
  return S_OK;
}

HRESULT Orbis::ImporterGetFirstExtension(LONG id, BSTR* extName) {
  if (!extName) return E_POINTER;
  *extName = nullptr;
  if (!IsSceneReady() || orbis3d::InsideWebBrowser(host_) || !importers_) return S_OK;
  importers_->GetFirstExtension(id, extName);
  return S_OK;
}

HRESULT Orbis::ImporterGetNextExtension(LONG id, BSTR* extName) {
  if (!extName) return E_POINTER;
  *extName = nullptr;
  if (!IsSceneReady() || orbis3d::InsideWebBrowser(host_) || !importers_) return S_OK;
  importers_->GetNextExtension(id, extName);
  return S_OK;
}

HRESULT Orbis::ImporterGetName(LONG id, BSTR* impName) {
  if (!impName) return E_POINTER;
  *impName = nullptr;
  if (!IsSceneReady() || orbis3d::InsideWebBrowser(host_) || !importers_) return S_OK;
  importers_->GetImporterName(id, impName);
  return S_OK;
}

HRESULT Orbis::ImportByImporter(BSTR fileName, IUnknown* importer, LONG* result) {
  return ImportAssemblyByImporter(fileName, nullptr, importer, result);
}

HRESULT Orbis::ImportAssemblyByImporter(BSTR fileName, IUnknown* node, IUnknown* importer, LONG* result) {
  if (!result) return E_POINTER;
  *result = ImportAndWait(fileName, -1, node, nullptr, importer);
  return S_OK;
}

HRESULT Orbis::CloseLoading(BSTR fileName) {
  orbis3d::OrbisProcess::Instance().lastLoadResult = 0;
  documentPath_ = fileName ? ks::wstring(ks::BstrView(fileName)) : ks::wstring();
  return OnLoadComplete();
}
