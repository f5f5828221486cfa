// The IOrbis members about the control as a whole: fast display, new views, the importer enumeration, display and refresh, the
// XML scene, the work-folder base and new reference frames. Each answers
// S_OK with its default result (-1, VARIANT_FALSE or an empty pointer)
// when its precondition is missing; WorkingFolder refuses a base that
// does not fit.
#include "platform/com/com.h"
#include "platform/ui/paint.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/views/ox_state.h"

namespace {

// The work-folder base is kept in a path buffer of 260 characters.
constexpr size_t kMaxWorkBase = 259;

}  // namespace

HRESULT Orbis::Rapidel(VARIANT_BOOL enableFlag) {
  if (scene_) scene_->ResetDrawTimes();
  // Only VARIANT_TRUE turns it on: another true value of a script does not.
  settings_.fastDisplay = enableFlag == VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::IsRapidel(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = settings_.fastDisplay ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::NewView(LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  if (!IsReady() || loadFlags_.Loading()) return S_OK;
  const long id = AddView(std::make_unique<OX_State>());
  if (id < 0) return S_OK;
  INT changed = 0;
  VARIANT_BOOL captured = VARIANT_FALSE;
  ViewUpdateCamera(id, -1, &changed);
  ViewCaptureGeoState(id, nullptr, &captured);
  ViewCaptureXSection(id, &captured);
  *viewID = id;
  return S_OK;
}

HRESULT Orbis::GetFirstImporter(LONG* importerID) {
  if (!importerID) return E_POINTER;
  *importerID = -1;
  int id = -1;
  if (IsInitialized() && importers_ && importers_->GetFirstImporter(id)) *importerID = id;
  return S_OK;
}

HRESULT Orbis::GetNextImporter(LONG* importerID) {
  if (!importerID) return E_POINTER;
  *importerID = -1;
  int id = -1;
  if (IsInitialized() && importers_ && importers_->GetNextImporter(id)) *importerID = id;
  return S_OK;
}

HRESULT Orbis::EnableDisplay(VARIANT_BOOL enableFlag) {
  displayEnabled_ = enableFlag != VARIANT_FALSE;
  // A hidden display holds the property notifications back, as a frozen container does.
  SetFreezeCount(displayEnabled_ ? 0 : 1);
  if (IsInitialized() && displayEnabled_) Redraw(true, 63);
  return S_OK;
}

HRESULT Orbis::Refresh() {
  frameOnly_ = false;
  UpdateSceneExtents(2);
  fullRedraw_ = true;
  // Painted before the member returns, not when the queue gets to it.
  if (ControlWindow())
    RedrawWindow(ControlWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return S_OK;
}

HRESULT Orbis::GetXMLScene(IUnknown** xmlScene) {
  if (!xmlScene) return E_POINTER;
  *xmlScene = nullptr;
  if (sceneDocument_) sceneDocument_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(xmlScene));
  return S_OK;
}

HRESULT Orbis::put_WorkingFolder(BSTR value) {
  const ks::wstring_view base = ks::BstrView(value);
  if (base.size() > kMaxWorkBase) return E_INVALIDARG;
  workBase_ = ks::wstring(base);
  return S_OK;
}

HRESULT Orbis::CreateReferenceFrame(IKS_ReferenceFrame** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // Not added to the collection: the script decides what becomes of it.
  CoCreateInstance(CLSID_KS_ReferenceFrame, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_ReferenceFrame>(),
                   reinterpret_cast<void**>(frame));
  return S_OK;
}
