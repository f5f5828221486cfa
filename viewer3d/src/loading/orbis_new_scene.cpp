// NewScene: the control empties itself and starts again with a fresh
// kernel scene: one viewport looking from (5, 5, 5) at the origin in
// perspective, the world frame alone, no views, no markups, no scene
// objects still bound for scripts. Not while a load runs: the load thread
// works in the scene this would take away.
#include "platform/ui/cursor_icon.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace {

constexpr LONG kNewSceneFailed = static_cast<LONG>(0xC0040302);

}  // namespace

HRESULT Orbis::NewScene() {
  if (!IsInitialized() || loadFlags_.Loading()) return S_OK;
  LONG viewport = 0;
  ViewportDeleteAll(&viewport);
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (renderer_) renderer_->ResetReferenceFrame();
  ForgetSceneObjects();
  try {
    EmptyScene();
  } catch (const VelError& error) {
    ReportError(kNewSceneFailed, error.GetMessage());
  }
  ResetViewForNewScene();
  try {
    RecreateKernel();
  } catch (const VelError& error) {
    ReportError(kNewSceneFailed, error.GetMessage());
  }
  InitializeFrames();
  SetCursor(previous);
  BuildMenus(kNewSceneFailed);
  SyncContextMenus(ActiveViewport());
  return S_OK;
}

void Orbis::ForgetSceneObjects() {
  // Node objects a script holds find no control from now on; new ones
  // bind to a new link.
  link_->Clear();
  link_.Renew(this);
  lastPickedNode_.Reset();
  picks_ = {};
  compareSets_.clear();
  currentNode_.clear();
  // The world frame comes back with the new kernel: made now, it would
  // measure the old scene for its automatic size.
  ReleaseFrames();
}

void Orbis::EmptyScene() {
  if (markupGraph_) markupGraph_->Clear();
  ClearPickResults();
  commands_.clear();
  if (folder_) folder_->Clear();
  DiscardViews(true);
  currentView_ = -1;
  LeaveSectionViewport();
  ForgetSceneDescription();
  importedModels_.clear();
}

void Orbis::ResetViewForNewScene() {
  if (renderer_) renderer_->ResetProgressBar();
  OX_Viewport* active = EnsureViewport();
  if (GL_Camera* camera = active->GetCamera()) {
    camera->SetTarget(GP_Point<double>(0, 0, 0));
    camera->SetEye(GP_Point<double>(5, 5, 5));
    camera->SetViewType(0);
    camera->SetProjection(GL_Camera::kPerspective);
  }
  active->SetLocked(false);
  VARIANT_BOOL set = VARIANT_FALSE;
  SetMouseAction(ks::Bstr(u"ROTATE"), &set);  // fires ROTATE_MODE
  UncheckStandardViews();
  if (renderer_) renderer_->EnableRendererPreference(RendererPreferenceDisplayLogo);
  // The part manipulator belonged to the old scene; the cross-section
  // widget comes back with the new scene link, hidden and fitted.
  nodeWidget_.reset();
  nodeFollower_.reset();
  if (sectionWidget_) sectionWidget_->SetSceneLink(nullptr);
  if (scene_) scene_->ReleaseObjects();
  scene_.reset();
}

void Orbis::RecreateKernel() {
  // The PMI model and the markup graph belonged to the old scene.
  space_.Reset();
  pmiInitialized_ = false;
  markupGraph_.Reset();
  if (importers_) importers_->ReleaseObjects();
  importers_.reset();
  if (!CreateKernel()) {
    SetInitialized(false);
    SetSceneReady(false);
    reporter_.ShowMessageText(orbis3d::kOrbisInitializationFailed);
  }
}
