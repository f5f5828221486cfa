// IKS_OrbisPrivate: the control's interface for the suite's own components.
#include <algorithm>
#include <array>
#include <cmath>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/base/wintime.h"
#include "platform/base/thread.h"
#include "platform/com/activation.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/vel_log.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_length_units.h"

namespace {

// How long get_InnerSG and set_InnerSG wait for a control that is not
// initialised yet, on the platform clock.
constexpr uint64_t kOrbisInnerSceneWaitMs = 30000;

VARIANT_BOOL OrbisBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// The float triples of the view matrix: a vector is normalised only when it
// is longer than 1e-7.
using Triple = std::array<float, 3>;

Triple Normalised(Triple v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length > 1e-7f)
    for (float& c : v) c /= length;
  return v;
}

Triple Cross(const Triple& a, const Triple& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// One of the view's points as floats; false when the view has none.
bool ViewPoint(Orbis& control, HRESULT (STDMETHODCALLTYPE Orbis::*get)(LONG, IKS_Point**), LONG view, Triple& out) {
  ks::ComPtr<IKS_Point> point;
  if (FAILED((control.*get)(view, point.Put())) || !point) return false;
  double x = 0, y = 0, z = 0;
  point->get_x(&x);
  point->get_y(&y);
  point->get_z(&z);
  out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return true;
}

}  // namespace

HRESULT Orbis::GoInEditing(VARIANT_BOOL captureFlag) {
  if (specialCapture_ && captureFlag == VARIANT_TRUE) {
    // Editing selects no picking type and pick mode -1: the state the
    // control has until picking types are built.
    editing_ = true;
  } else {
    editing_ = false;
  }
  return S_OK;
}

HRESULT Orbis::GetUnitMultiplier(double* unitMultiplier) {
  if (!unitMultiplier) return E_POINTER;
  // The table's own factor, not its single-precision copy in the GL scale.
  *unitMultiplier = orbis3d::ExactUnitFactor(GL_GetUnitScale());
  return S_OK;
}

HRESULT Orbis::CaptureUserEvents(IUnknown* sink) {
  if (!sink) {
    userSink_.Reset();
    return S_OK;
  }
  ks::ComPtr<IOX_UserEventSink> captured;
  if (FAILED(sink->QueryInterface(ks::IidOf<IOX_UserEventSink>(), captured.PutVoid())) || !captured)
    return E_INVALIDARG;
  userSink_ = std::move(captured);
  if (ControlWindow()) SetFocus(ControlWindow());
  return S_OK;
}

HRESULT Orbis::CaptureKSEvents(IUnknown* sink) {
  const HRESULT hr = events_.CaptureKSEvents(sink);
  if (SUCCEEDED(hr) && sink && ControlWindow()) SetFocus(ControlWindow());
  return hr;
}

HRESULT Orbis::CaptureSpecialEvents(VARIANT_BOOL captureFlag) {
  useSavedPicture_ = false;
  if (captureFlag != 0) {
    specialCapture_ = true;
  } else {
    specialCapture_ = false;
    editing_ = false;
  }
  return S_OK;
}

HRESULT Orbis::GetScreenCoordinates(LONG x, LONG y, LONG* sx, LONG* sy) {
  if (!sx || !sy) return E_POINTER;
  RECT window{};
  if (ControlWindow()) GetWindowRect(ControlWindow(), &window);
  LONG height = 0;
  if (renderer_) renderer_->GetViewportHeight(&height);
  *sx = x + window.left;
  *sy = (renderer_ ? height - y : y) + window.top;
  return S_OK;
}

HRESULT Orbis::GetWinHandle(HWND* handle) {
  if (!handle) return E_POINTER;
  *handle = nullptr;
  if (renderer_) renderer_->GetHWND(handle);
  return S_OK;
}

HRESULT Orbis::Redraw() {
  // On the load thread (a markup graph inserting what a scene read gave it)
  // nothing is drawn: the window thread waits on the load and takes no
  // message, and the load's completion redraws everything.
  if (GetCurrentThreadId() == loadThread_.threadId.load()) return S_OK;
  fullRedraw_ = true;
  try {
    // Drawn at once through the window's own paint, so the frame goes to a
    // DC of now rather than one a past paint gave back.
    if (ControlWindow()) {
      InvalidateRect(ControlWindow(), nullptr, FALSE);
      UpdateWindow(ControlWindow());
    }
  } catch (const VelError& error) {
    VelLog log;
    log.Fatal(u"Exception Error", (ks::wstring(u"During Redraw() - ") + error.GetMessage()).c_str());
  }
  return S_OK;
}

HRESULT Orbis::MarkupComplete(IUnknown* markup) {
  ks::ComPtr<IDispatch> dispatch;
  if (markup) markup->QueryInterface(ks::IidOf<IDispatch>(), dispatch.PutVoid());
  events_.Fire_MarkupComplete(dispatch.Get());
  Redraw(true, 63);
  return S_OK;
}

HRESULT Orbis::MarkupDelete(IUnknown* markup) {
  ks::ComPtr<IDispatch> dispatch;
  if (markup) markup->QueryInterface(ks::IidOf<IDispatch>(), dispatch.PutVoid());
  events_.Fire_MarkupDelete(dispatch.Get());
  return S_OK;
}

HRESULT Orbis::SetRootPath(BSTR rootPath) {
  rootPathSet_ = true;
  rootPath_ = ks::wstring(ks::BstrView(rootPath));
  return S_OK;
}

// SaveBackground, SaveBackRegion and SaveBackVport: orbis_background_saves.cpp.

HRESULT Orbis::GetFontProperties(BSTR* face, LONG* size, VARIANT_BOOL* bold, VARIANT_BOOL* italic) {
  if (!face || !size || !bold || !italic) return E_POINTER;
  *face = SysAllocString(style_.markupFontFace.c_str());
  *size = style_.markupFontHeight;
  *bold = OrbisBool(style_.markupFontBold);
  *italic = OrbisBool(style_.markupFontItalic);
  return S_OK;
}

HRESULT Orbis::GetMkColors(double* r0, double* g0, double* b0, double* r1, double* g1, double* b1, double* r2,
                           double* g2, double* b2) {
  double* out[3][3] = {{r0, g0, b0}, {r1, g1, b1}, {r2, g2, b2}};
  for (auto& colour : out)
    for (double* channel : colour)
      if (!channel) return E_POINTER;
  for (int i = 0; i < 3; ++i) {
    *out[i][0] = markupColors_[i].Red();
    *out[i][1] = markupColors_[i].Green();
    *out[i][2] = markupColors_[i].Blue();
  }
  return S_OK;
}

HRESULT Orbis::Initialize() {
  InitializeControl();
  return S_OK;
}

HRESULT Orbis::GetAlternateRenderingContext(void** glWorld) {
  if (!glWorld) return E_POINTER;
  *glWorld = nullptr;  // the control offers no second rendering context
  return S_OK;
}

HRESULT Orbis::InvalidateSceneExtents() {
  extentsStale_ = true;
  return S_OK;
}

HRESULT Orbis::StopMarkupEditing() {
  specialCapture_ = false;
  editing_ = false;
  // The markup being edited (completed and refreshed) comes with the markup graph.
  return S_OK;
}

HRESULT Orbis::AbortMarkupEditing() {
  specialCapture_ = false;
  editing_ = false;
  events_.Fire_MouseAction(u"MARKUP_ABORTED");
  return S_OK;
}

HRESULT Orbis::UpdateRelativeMarkups() {
  if (!markupGraph_) return S_OK;
  markupGraph_->UpdateRelativeMarkups();
  return Redraw();
}

bool Orbis::WaitUntilInitialized() {
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t deadline = clock.Ticks() + kOrbisInnerSceneWaitMs;
  while (!IsInitialized()) {
    if (clock.Ticks() >= deadline) return false;
    MSG message{};
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      Sleep(10);
    }
  }
  return true;
}

HRESULT Orbis::get_InnerSG(IUnknown** sceneGraph) {
  if (!sceneGraph) return E_POINTER;
  *sceneGraph = nullptr;
  if (!WaitUntilInitialized()) return E_FAIL;
  if (!scene_ || !scene_->Kernel3()) return E_FAIL;
  return scene_->Kernel3()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(sceneGraph));
}


HRESULT Orbis::SetPrintHeader(BSTR header) {
  printHeader_ = ks::wstring(ks::BstrView(header));
  return S_OK;
}

HRESULT Orbis::SetPrintFooter(BSTR footer) {
  printFooter_ = ks::wstring(ks::BstrView(footer));
  return S_OK;
}

HRESULT Orbis::SetOpenMode(int type) {
  openMode_ = std::max(type, 0);
  return S_OK;
}

HRESULT Orbis::MarkupUpdated(LONG markupId) {
  events_.Fire_UpdateMarkup(markupId);
  return S_OK;
}

// Twelve floats: side, up and forward of the view's frame, then its eye.
HRESULT Orbis::GetViewMatrix(LONG viewId, BSTR, float* matrix) {
  if (!matrix) return E_POINTER;
  Triple eye{}, target{}, up{};
  if (!ViewPoint(*this, &Orbis::ViewGetEyePoint, viewId, eye) ||
      !ViewPoint(*this, &Orbis::ViewGetTargetPoint, viewId, target) ||
      !ViewPoint(*this, &Orbis::ViewGetVuvDir, viewId, up))
    return E_INVALIDARG;  // no such view, or no scene yet
  const Triple forward = Normalised({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
  const Triple side = Cross(Normalised(up), forward);
  const Triple frameUp = Cross(forward, side);
  for (const Triple& row : {side, frameUp, forward, eye}) matrix = std::copy(row.begin(), row.end(), matrix);
  return S_OK;
}

HRESULT Orbis::PMIUpdated(LONG id) {
  events_.Fire_UpdatePMI(id);
  return S_OK;
}

HRESULT Orbis::AnnotationPlaneUpdated(LONG id) {
  events_.Fire_UpdateAnnotationPlane(id);
  return S_OK;
}


HRESULT Orbis::set_InnerSG(IUnknown* sceneGraph) {
  if (!WaitUntilInitialized()) return E_FAIL;
  if (!scene_) return E_FAIL;
  return static_cast<HRESULT>(scene_->AttachSceneGraph(sceneGraph));
}

HRESULT Orbis::ChangeVBOOptimizationStatus(VARIANT_BOOL flag) {
  if (!scene_ || !scene_->Kernel3()) return S_OK;  // no kernel: nothing to tell
  scene_->Kernel3()->ChangeVBOOptimizationStatus(flag);
  return S_OK;
}

HRESULT Orbis::ReleaseAllData() {
  // A new, empty scene (the rest of NewScene comes with the scene members).
  if (scene_) scene_->ResetScene();
  ForgetSceneDescription();
  if (ks::ComPtr<IKS_3DSpace> space = space_ ? space_.As<IKS_3DSpace>() : nullptr) space->ReleaseAnnotations();
  space_.Reset();
  ks::ComPtr<IKS_3DSpace> fresh;
  const HRESULT hr =
      CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(), fresh.PutVoid());
  if (FAILED(hr)) return hr;
  space_ = fresh.As<IUnknown>();
  return S_OK;
}
