// The IOrbis members of the section plane: the section and its widget
// switched, the plane drawing, capping and the profile, the plane set and
// read in world or reference-frame coordinates, flipped, measured and its
// contour saved. A flag counts as set only when it is exactly VARIANT_TRUE;
// the section switch itself goes to the kernel as given. Every change of
// the plane is announced with MouseAction "XSECTION_CHANGED". A plane that
// would carry a zero or non-finite value is refused: no NaN reaches the
// kernel.
#include <cmath>

#include "platform/com/bstr.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/picking/pick_objects.h"

namespace orbis3d::section_detail {
namespace {

constexpr const WCHAR* kRootNode = u"0";
constexpr int kAllExtents = 63;

bool IsTrue(VARIANT_BOOL flag) { return flag == VARIANT_TRUE; }
VARIANT_BOOL AsFlag(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

bool Finite(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// A direction that can be made a unit vector: finite and not zero.
bool UsableDirection(double x, double y, double z) {
  if (!Finite(x, y, z)) return false;
  const double length = std::sqrt(x * x + y * y + z * z);
  return std::isfinite(length) && length > 0.0;
}

bool ReadVector(IKS_Vector* v, double out[3]) {
  return v && SUCCEEDED(v->get_x(&out[0])) && SUCCEEDED(v->get_y(&out[1])) && SUCCEEDED(v->get_z(&out[2]));
}

// A frame's origin and axes in world coordinates; false when one of them
// cannot be read.
struct WorldFrame {
  double origin[3] = {};
  double axes[3][3] = {};
};

bool ReadFrame(IKS_ReferenceFrame* frame, WorldFrame& out) {
  ks::ComPtr<IKS_Point> origin;
  ks::ComPtr<IKS_Vector> axes[3];
  if (FAILED(frame->GetOrigin(nullptr, origin.Put())) || !origin || FAILED(frame->GetXAxis(nullptr, axes[0].Put())) ||
      FAILED(frame->GetYAxis(nullptr, axes[1].Put())) || FAILED(frame->GetZAxis(nullptr, axes[2].Put())))
    return false;
  if (FAILED(origin->get_x(&out.origin[0])) || FAILED(origin->get_y(&out.origin[1])) ||
      FAILED(origin->get_z(&out.origin[2])))
    return false;
  for (int i = 0; i < 3; ++i)
    if (!ReadVector(axes[i].Get(), out.axes[i])) return false;
  return true;
}

// (x, y, z) in the frame to world coordinates, as a point (with the
// origin) or as a direction (without).
void ToWorld(const WorldFrame& frame, const double in[3], bool asPoint, double out[3]) {
  for (int k = 0; k < 3; ++k) {
    out[k] = asPoint ? frame.origin[k] : 0.0;
    for (int i = 0; i < 3; ++i) out[k] += in[i] * frame.axes[i][k];
  }
}

}  // namespace
}  // namespace orbis3d::section_detail

namespace oxs = orbis3d::section_detail;

HRESULT Orbis::SceneEnableXSection(VARIANT_BOOL flag) {
  if (!IsInitialized() || !scene_) return S_OK;
  ClearPickResults();
  scene_->SetCrossSectionEnabled(flag);
  if (oxs::IsTrue(flag)) {
    PlaceSectionWidget(true);
    sectionEnabled_ = true;
    events_.Fire_MouseAction(u"XSECTION_ENABLED");
    Redraw(true, oxs::kAllExtents);
    return S_OK;
  }
  LeaveSectionViewport();
  SceneEnableXSectionHandler(VARIANT_FALSE);
  const int leftAction = input_.navigation.Map().Entry(OX_MouseActionMap::kButtonLeft, OX_MouseActionMap::kModifierNone);
  if (leftAction == kOxActionXSection) {
    VARIANT_BOOL locked = VARIANT_FALSE, ignored = VARIANT_FALSE;
    ViewportGetLock(0, &locked);
    SetMouseFunction(ks::Bstr(u"LEFT"), ks::Bstr(u"NONE"), ks::Bstr(locked == VARIANT_TRUE ? u"PAN" : u"ROTATE"),
                     &ignored);
  }
  events_.Fire_MouseAction(u"XSECTION_DISABLED");
  sectionEnabled_ = false;
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionEnabled(VARIANT_BOOL* flag) {
  if (!flag) return E_POINTER;
  *flag = oxs::AsFlag(IsInitialized() && scene_ && scene_->IsCrossSectionEnabled());
  return S_OK;
}

// The widget's switch looks at the low 16 bits only.
HRESULT Orbis::SceneEnableXSectionHandler(VARIANT_BOOL flag) {
  if (!IsInitialized()) return S_OK;
  if (sectionWidget_) {
    const bool on = (static_cast<unsigned short>(flag) & 0xFFFF) != 0;
    OX_Viewport* active = ActiveViewport();
    sectionWidget_->SetCamera(on && active ? active->GetCamera() : nullptr);
    sectionWidget_->SetVisible(on);
    if (on) PlaceSectionWidget(true);
  }
  Redraw(true, oxs::kAllExtents);
  return S_OK;
}

void Orbis::PlaceSectionWidget(bool resetAxes) {
  if (!sectionWidget_) return;
  sectionWidget_->FitToScene(false);
  if (resetAxes) sectionWidget_->ResetInPlaneAxis();
}

HRESULT Orbis::SceneGetXSectionHandler(VARIANT_BOOL* flag) {
  if (!flag) return E_POINTER;
  *flag = oxs::AsFlag(IsInitialized() && SectionWidgetShown());
  return S_OK;
}

HRESULT Orbis::SceneEnableXSectionPlaneDrawing(VARIANT_BOOL flag) {
  if (IsInitialized() && sectionWidget_) sectionWidget_->SetPlaneShown(oxs::IsTrue(flag));
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionPlaneDrawing(VARIANT_BOOL* flag) {
  if (!flag) return E_POINTER;
  *flag = oxs::AsFlag(IsInitialized() && sectionWidget_ && sectionWidget_->PlaneShown());
  return S_OK;
}

HRESULT Orbis::SceneEnableXSectionCapping(VARIANT_BOOL flag) {
  if (!IsInitialized() || !scene_) return S_OK;
  scene_->EnableCrossSectionCapping(oxs::IsTrue(flag));
  Redraw(true, oxs::kAllExtents);
  events_.Fire_MouseAction(u"XSECTION_CHANGED");
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionCapping(VARIANT_BOOL* flag) {
  if (!flag) return E_POINTER;
  *flag = oxs::AsFlag(IsInitialized() && scene_ && scene_->IsCappingEnabled());
  return S_OK;
}

HRESULT Orbis::SceneShowXSectionProfile(VARIANT_BOOL flag) {
  if (IsInitialized() && scene_) scene_->ShowCrossSectionProfile(oxs::IsTrue(flag));
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionProfileVisible(VARIANT_BOOL* flag) {
  if (!flag) return E_POINTER;
  *flag = oxs::AsFlag(IsInitialized() && scene_ && scene_->IsCrossSectionProfileShown());
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionLength(double* length) {
  if (!length) return E_POINTER;
  *length = IsInitialized() && scene_ ? static_cast<double>(scene_->GetCrossSectionLength()) : 0.0;
  return S_OK;
}

// The flip needs the section and the widget only: the plane's normal turns
// round about its point.
HRESULT Orbis::SceneXSectionFlip() {
  if (!scene_ || !scene_->IsCrossSectionEnabled() || !sectionWidget_) return S_OK;
  sectionWidget_->Flip();
  Redraw(true, 0);
  events_.Fire_MouseAction(u"XSECTION_CHANGED");
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionPos(IUnknown** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!IsInitialized() || !scene_) return S_OK;
  GP_Point<double> p;
  GP_UnitVector<double> n;
  scene_->GetCrossSectionPlane(oxs::kRootNode, p, n);
  *point = orbis3d::NewScriptPoint(p.x, p.y, p.z).Detach();
  return S_OK;
}

HRESULT Orbis::SceneGetXSectionDir(IUnknown** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!IsInitialized() || !scene_) return S_OK;
  GP_Point<double> p;
  GP_UnitVector<double> n;
  scene_->GetCrossSectionPlane(oxs::kRootNode, p, n);
  *point = orbis3d::NewScriptPoint(n.x, n.y, n.z).Detach();
  return S_OK;
}

void Orbis::SetSectionPlane(const GP_Point<double>& point, const GP_UnitVector<double>& normal, bool newDirection) {
  scene_->SetCrossSectionPlane(oxs::kRootNode, point, normal);
  PlaceSectionWidget(newDirection);
  Redraw(true, 0);
  events_.Fire_MouseAction(u"XSECTION_CHANGED");
}

HRESULT Orbis::SceneSetXSectionPos(double x, double y, double z) {
  if (!IsInitialized() || !scene_ || !oxs::Finite(x, y, z)) return S_OK;
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  scene_->GetCrossSectionPlane(oxs::kRootNode, point, normal);
  SetSectionPlane(GP_Point<double>(x, y, z), normal, false);
  return S_OK;
}

HRESULT Orbis::SceneSetXSectionDir(double x, double y, double z) {
  if (!IsInitialized() || !scene_ || !oxs::UsableDirection(x, y, z)) return S_OK;
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  scene_->GetCrossSectionPlane(oxs::kRootNode, point, normal);
  SetSectionPlane(point, GP_UnitVector<double>(x, y, z), true);
  return S_OK;
}

// The relative forms map (x, y, z) out of the given frame, else the active
// one; without either they are the absolute members.
bool Orbis::SectionValueToWorld(double x, double y, double z, IKS_ReferenceFrame* rf, bool asPoint,
                                double world[3]) {
  ks::ComPtr<IKS_ReferenceFrame> frame(rf);
  if (!frame) frame = FindActiveReferenceFrame();
  const double given[3] = {x, y, z};
  if (!frame) {
    for (int i = 0; i < 3; ++i) world[i] = given[i];
    return true;
  }
  oxs::WorldFrame axes;
  if (!oxs::ReadFrame(frame.Get(), axes)) return false;
  oxs::ToWorld(axes, given, asPoint, world);
  return true;
}

HRESULT Orbis::SceneSetRelXSectionPos(double x, double y, double z, IKS_ReferenceFrame* rf) {
  if (!IsInitialized()) return S_OK;
  double world[3];
  if (!SectionValueToWorld(x, y, z, rf, true, world)) return S_OK;
  return SceneSetXSectionPos(world[0], world[1], world[2]);
}

HRESULT Orbis::SceneSetRelXSectionDir(double x, double y, double z, IKS_ReferenceFrame* rf) {
  if (!IsInitialized()) return S_OK;
  double world[3];
  if (!SectionValueToWorld(x, y, z, rf, false, world)) return S_OK;
  return SceneSetXSectionDir(world[0], world[1], world[2]);
}

HRESULT Orbis::SceneSaveXSectionEMF(BSTR fileName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (IsInitialized() && scene_ && fileName) *res = oxs::AsFlag(scene_->SaveCrossSectionEMF(fileName));
  return S_OK;
}

HRESULT Orbis::SceneSaveXSectionXML(BSTR fileName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (IsInitialized() && scene_ && fileName) *res = oxs::AsFlag(scene_->SaveCrossSectionXML(fileName));
  return S_OK;
}
