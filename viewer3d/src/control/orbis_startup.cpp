// The control's start-up (window creation, host, the initialisation and its
// two component factories) and its stop and shut-down.
#include <string>

#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "renderer/ksgraphics_ids.h"
#include "utility/file_or_folder_exists.h"
#include "utility/vel_critical_lock.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_pmi_links.h"
#include "viewer3d/src/control/orbis_build_banner.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace {

// Work-folder numbers tried before the control gives up on a folder (a
// base it cannot write would otherwise keep it looping for ever).
constexpr int kOrbisFolderAttempts = 1000;

// The first information message of every initialisation.

// The base of the work folders: the host's when it has 3 characters or
// more, else the user's temporary folder; with a separator at its end.
ks::wstring OrbisWorkBase(const ks::wstring& configured) {
  ks::wstring base = configured;
  if (base.size() < 3) {
    WCHAR temp[MAX_PATH] = {};
    base = GetTempPathW(MAX_PATH, temp) > 0 ? ks::wstring(temp) : ks::wstring();
  }
  if (!base.empty() && base.back() != u'/' && base.back() != u'\\') base.push_back(u'/');
  return base;
}

}  // namespace

void Orbis::OnCreate() {
  // The window exists only through in-place activation by the container.
  activatedInPlace_ = true;
  auto& process = orbis3d::OrbisProcess::Instance();
  const ks::wstring base = OrbisWorkBase(workBase_);
  for (int attempt = 0; attempt < kOrbisFolderAttempts && !folder_; ++attempt) {
    int number = ++process.lastControlNumber;
    while (FileOrFolderExists((base + u"Kestrane/ksws" + ks::ToUtf16(std::to_string(number))).c_str()))
      number = ++process.lastControlNumber;
    number_ = number;
    try {
      folder_ = std::make_unique<OX_3DDirectory>(number, windows98_, base.c_str());
    } catch (const VelError&) {
      // Taken meanwhile, or not creatable: the next number.
    }
  }
  if (!folder_) reporter_.ShowMessageText(OX_3DDirectory::kCannotCreate);

  DetectHost();
  if (InsideBrowser()) {
    ArmTimer(orbis3d::kOrbisStartUpTimer, 0);
  } else {
    InitializeControl();
  }
}

bool Orbis::InitializeControl() {
  InitializeFrames();
  if (!CreateRenderer()) reporter_.ShowRendererFailureBox(openMode_);
  // A display code put before the activation takes effect now.
  if (renderer_) renderer_->SetReferenceFrame(referenceFrame_);
  // Not built yet: the raster-text font caches.
  const DWORD menu = GetSysColor(COLOR_MENU);
  const GL_Color menuColour(GetRValue(menu) / 255.0f, GetGValue(menu) / 255.0f, GetBValue(menu) / 255.0f);
  SetTopColors(menuColour);
  SetBottomColors(menuColour);
  SetBackgroundColor(menuColour);  // last: the background is one colour
  // Not built yet: the overlay texts' fonts and the origin label.
  RECT rect{};
  if (ControlWindow()) GetClientRect(ControlWindow(), &rect);
  if (renderer_) {
    renderer_->SetViewportSize(rect.right - rect.left, rect.bottom - rect.top);
    ResizeViewports(rect.right - rect.left, rect.bottom - rect.top);
  }
  width_ = rect.right - rect.left;
  height_ = rect.bottom - rect.top;
  InitSplitterBars();
  BuildMenus(orbis3d::kOrbisErrorComponents);

  if (!CreateKernel()) {
    SetInitialized(false);
    SetSceneReady(false);
    reporter_.ShowMessageText(orbis3d::kOrbisInitializationFailed);
    return false;
  }
  // The settings read at construction, and every property put since.
  ApplyDisplaySettings();
  if (renderer_) renderer_->EnableRendererPreference(RendererPreferenceDisplayLogo);
  ApplyButtonLogo();
  EnsureViewport();
  LONG shown = -1;
  ViewportSetView(-1, 0, &shown);
  SetInitialized(true);
  if (style_.autoUpdate && periphery_.updateCheck) CheckForUpdates();
  // The `src` document load comes with loading: without one the scene is ready.
  SetSceneReady(true);
  ArmTimer(orbis3d::kOrbisPostStartTimer, 100);
  reporter_.ShowMessageText(orbis3d::kOrbisBuildBanner);
  Redraw(true, 63);
  orbis3d::LiveControls::Instance().Enter(this, LiveKey(width_, height_));
  if (style_.partTooltips) tooltip_.Create();
  return true;
}

bool Orbis::CreateRenderer() {
  renderer_.Reset();
  ks::ComPtr<IKSGraphics> renderer;
  const HRESULT hr = CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_ALL, IID_IKSGraphics, renderer.PutVoid());
  if (renderer && hr != REGDB_E_CLASSNOTREG) {
    VARIANT_BOOL ready = VARIANT_FALSE;
    renderer->Initialize(ControlWindow(), &ready);
    // A renderer that did not start is not kept: members that need one
    // then do nothing instead of drawing through it.
    if (ready == VARIANT_TRUE) renderer_ = std::move(renderer);
    return ready == VARIANT_TRUE;
  }
  reporter_.ReportCoreError(orbis3d::kOrbisErrorNoRenderer);
  reporter_.ShowMessageText(orbis3d::kOrbisRendererUnavailable);
  return false;
}

bool Orbis::CreateKernel() {
  scene_ = std::make_unique<OX_SceneGraph3>();
  importers_ = std::make_unique<OX_ImporterManager>();
  if (scene_->IsCreated() && importers_->IsCreated()) {
    scene_->SetImporterManager(importers_.get());
    scene_->SetFrameRate(frameRate_);
    scene_->SetFreeEdgeFactory(&freeEdges_);
    scene_->AttachControl(Identity());
    CreateSectionWidget();
    return true;
  }
  if (!scene_->IsCreated()) reporter_.ReportCoreError(orbis3d::kOrbisErrorNoKernel);
  if (!importers_->IsCreated()) reporter_.ReportCoreError(orbis3d::kOrbisErrorNoImportManager);
  scene_->ReleaseObjects();
  importers_->ReleaseObjects();
  reporter_.ReportCoreError(orbis3d::kOrbisErrorComponents);
  return false;
}

void Orbis::KillStoppedTimers() {
  for (int offset : orbis3d::kOrbisStoppedTimers) KillOwnTimer(offset);
}

void Orbis::OnDestroy() {
  orbis3d::LiveControls::Instance().Remove(this);
  if (activatedInPlace_) {
    StopControl();
  } else {
    ShutDown();
  }
  // A markup graph that read markups holds the control, as a web page
  // does, and so do linked PMI objects; with the window gone they are let
  // go, so the control's last release can come. So is whatever captured
  // the user's and the scene's events (a markup being placed, a tool): it
  // holds the control too, and with the window gone no event comes.
  markupGraph_.Reset();
  userSink_.Reset();
  events_.CaptureKSEvents(nullptr);
  ks::ComPtr<IDispatch> space;
  get_Scene3DSpace(space.Put());
  OrbisUnlinkPmi(space.Get());
  web_.page = nullptr;
  web_.browser = nullptr;
}

void Orbis::StopControl() {
  auto& process = orbis3d::OrbisProcess::Instance();
  if (loadFlags_.Loading()) process.loaderBusy = false;
  WriteHostKey(false);
  KillStoppedTimers();
  if (IsInitialized() && loadFlags_.Loading()) {
    SetInitialized(false);  // the load sees an inactive control
    VelCriticalLock wait(process.loadSection);
  }
  JoinLoadThread();
  SetInitialized(false);
}

void Orbis::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Scene objects a script still holds find no control from now on.
  link_->Clear();
  picks_ = {};
  lastPickedNode_.Reset();
  ReleaseFrames();
  auto& process = orbis3d::OrbisProcess::Instance();
  if (loadFlags_.Loading()) process.loaderBusy = false;
  WriteHostKey(false);
  DeleteWatermarkCopy();
  if (ControlWindow() && IsWindow(ControlWindow())) {
    KillStoppedTimers();
    tooltip_.Destroy();
  }
  if (IsInitialized() && !IsSceneReady() && loadFlags_.Loading()) {
    SetInitialized(false);
    VelCriticalLock wait(process.loadSection);  // the running load ends first
  }
  JoinLoadThread();
  // The views go before the scene: their kernel statuses are deleted with them.
  DiscardViews(false);
  if (scene_) scene_->ResetScene();
  folder_.reset();
  RemoveAllViewports();
  DestroyContextMenus();
  tools_.ReleaseSlots();
  // Not built yet: per-node entries, raster fonts and the resource cursors
  // (the system cursors are only forgotten).
  if (scene_) scene_->ReleaseObjects();
  if (importers_) importers_->ReleaseObjects();
  markupGraph_.Reset();  // before the renderer it draws through
  renderer_.Reset();
  space_.Reset();
  scene_.reset();
  importers_.reset();
  events_.CaptureKSEvents(nullptr);
  userSink_.Reset();
  SetSceneReady(false);
  SetInitialized(false);
  if (process.controlsMade > 1) CoFreeUnusedLibraries();
}
