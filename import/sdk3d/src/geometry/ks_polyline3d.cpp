#include "import/sdk3d/src/geometry/ks_polyline3d.h"

#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "import/sdk3d/src/geometry/polyline_registry.h"
#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/structure/handover.h"
#include "platform/com/taskmem.h"

namespace sdk3d {

int MakerStyleOf(LONG lineStyle) {
  return lineStyle >= 5 && lineStyle <= 10 ? static_cast<int>(lineStyle) + 1 : static_cast<int>(lineStyle);
}

}  // namespace sdk3d

KS_Polyline3D::KS_Polyline3D() = default;

KS_Polyline3D::~KS_Polyline3D() {
  // Only this polyline's own count is withdrawn; when it was the last one
  // pending, the polylines already handed over are written now.
  if (pendingIn_) sdk3d::PolylineRegistry::Instance().RemovePending(pendingIn_.Get());
}

HRESULT KS_Polyline3D::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sceneGraph_.Reset();
  sceneGraph2_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  sg->QueryInterface(IID_ISceneGraph2, sceneGraph2_.PutVoid());
  sceneKey_ = sdk3d::PolylineRegistry::KeyOf(sg);
  return S_OK;
}

HRESULT KS_Polyline3D::AddDataSG(VARIANT parentID) {
  instanceGuid_ = sdk3d::GuidIn(parentID);
  if (partId_ == -1) {
    if (!sceneGraph_) return E_POINTER;
    int err = 0;
    sceneGraph_->GetPartOfPInstance(sdk3d::Text(instanceGuid_), &partId_, &err);
  }
  auto& registry = sdk3d::PolylineRegistry::Instance();
  registry.MakerFor(sceneKey_.Get(), sceneGraph2_.Get(), partId_);
  // A polyline counts once, however many instances of its part reach the
  // kernel: it is written once, into the part they share.
  if (!joined_) {
    joined_ = true;
    registry.AddPending(sceneKey_.Get());
    pendingIn_ = sceneKey_;
  }
  return S_OK;
}

HRESULT KS_Polyline3D::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  inheritedMaterial_.Reset();
  IUnknown* unk = material.vt == VT_UNKNOWN    ? material.punkVal
                  : material.vt == VT_DISPATCH ? static_cast<IUnknown*>(material.pdispVal)
                                               : nullptr;
  if (!unk) return E_INVALIDARG;
  return unk->QueryInterface(ks::IidOf<IKS_Material>(), inheritedMaterial_.PutVoid());
}

HRESULT KS_Polyline3D::Finalize() {
  auto& registry = sdk3d::PolylineRegistry::Instance();
  if (!sceneKey_ || !registry.HasMakers(sceneKey_.Get())) return S_OK;
  AddToMaker(registry.MakerFor(sceneKey_.Get(), sceneGraph2_.Get(), partId_));
  if (pendingIn_) {
    ks::ComPtr<IUnknown> scene = std::move(pendingIn_);
    registry.RemovePending(scene.Get());
  }
  return S_OK;
}

void KS_Polyline3D::AddToMaker(Qiu_PolyLinesMaker* maker) {
  if (added_ || !maker) return;
  added_ = true;

  Qiu_Color colour;
  LONG style = Solid3D;
  ks::ComPtr<IKS_LineAppearance3D> appearance;
  get_Appearance(appearance.Put());
  if (appearance) appearance->get_Style(&style);
  colour.style = sdk3d::MakerStyleOf(style);

  ks::ComPtr<IKS_Material> own = OwnMaterial();
  ks::ComPtr<IKS_Material> material = own;
  if (own) {
    VARIANT_BOOL isDefault = VARIANT_FALSE;
    own->get_IsDefault(&isDefault);
    if (isDefault == VARIANT_TRUE && inheritedMaterial_) material = inheritedMaterial_;
  }
  ks::ComPtr<IKS_Color> diffuse;
  if (material) material->get_ExternalDiffuseColor(diffuse.Put());
  if (diffuse) {
    double r = 0, g = 0, b = 0;
    diffuse->get_Red(&r);
    diffuse->get_Green(&g);
    diffuse->get_Blue(&b);
    colour.r = static_cast<float>(r), colour.g = static_cast<float>(g), colour.b = static_cast<float>(b);
  } else {
    colour.r = static_cast<float>(sdk3d::WindowsRand() / 65534.0 + 0.5);
    colour.g = static_cast<float>(sdk3d::WindowsRand() / 65534.0 + 0.5);
    colour.b = static_cast<float>(sdk3d::WindowsRand() / 65534.0 + 0.5);
  }

  double* points = nullptr;
  ULONG count = 0;
  if (FAILED(GetAllPoints(&points, &count)) || !points) return;
  Qiu_PolyLine line;
  line.Reserve(count);
  for (ULONG i = 0; i < count; ++i) line.AddPoint(Qiu_Point(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
  CoTaskMemFree(points);
  maker->AddPolyLine(colour, line);
}

HRESULT KS_Polyline3D::GetRenderableSGGUID(VARIANT* guid, VARIANT*) {
  sdk3d::WriteRenderableGuid(instanceGuid_, 0, guid, nullptr);
  return S_OK;
}
