/*
 * Holds a part's geometries and material and relays the scene graph protocol to the geometries.
 * SetSG has to precede AddDataSG, which fails without a scene graph. A negative partId_ means the
 * kernel part is still to be made. The part's own material and one set from above meet in
 * PushMaterial, which chooses between them.
 */
#include "import/sdk3d/src/structure/ks_part.h"

#include "import/sdk3d/src/storage/process_state.h"
#include "import/sdk3d/src/structure/handover.h"
#include "import/sdk3d/src/values/ks_material.h"

// id_ is the number get_ID answers; the kernel's number for the part is partId_, kept apart from
// it.
KS_Part::KS_Part() : id_(sdk3d::NextPartId()) {}

HRESULT KS_Part::FinalConstruct() {
  geometries_ = ks::MakeComObject<KS_Geometries>();
  ks::ComPtr<KS_Material> m = ks::MakeComObject<KS_Material>();
  if (!geometries_ || !m) return E_OUTOFMEMORY;
  // Set here and never cleared, since put_Material ignores null, so get_Material has a material to
  // give after construction.
  material_ = m.Get();
  return S_OK;
}

HRESULT KS_Part::get_Geometries(IKS_Geometries** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Geometries*>(geometries_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Part::get_Material(IKS_Material** out) {
  if (!out) return E_POINTER;
  return material_.CopyTo(out);
}

HRESULT KS_Part::put_Material(IKS_Material* m) {
  if (!m) return S_OK;
  material_ = m;
  PushMaterial();
  return S_OK;
}

HRESULT KS_Part::get_ID(LONG* out) {
  if (!out) return E_POINTER;
  *out = id_;
  return S_OK;
}

HRESULT KS_Part::SaveDataOnCache(BSTR fileName) {
  geometries_->SaveDataOnCache(fileName);
  return S_OK;
}

HRESULT KS_Part::PushMaterial() {
  ks::ComPtr<IKS_Material> chosen = sdk3d::ChooseMaterial(material_.Get(), inheritedMaterial_.Get());
  if (!chosen) return S_OK;
  return static_cast<IKS_Set3DSpaceSGPrivate*>(geometries_.Get())->SetMaterial(sdk3d::MaterialVariant(chosen.Get()));
}

HRESULT KS_Part::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  return static_cast<IKS_Set3DSpaceSGPrivate*>(geometries_.Get())->SetSG(sg);
}

HRESULT KS_Part::AddDataSG(VARIANT parentID) {
  if (!sceneGraph_) return E_FAIL;
  const ks::Bstr instance = sdk3d::Text(sdk3d::GuidIn(parentID));
  int err = 0;
  // With partId_ at -1 the first instance creates the part; if the kernel writes 7, the next
  // instance is linked with SetPart and 7.
  if (partId_ < 0) {
    sceneGraph_->CreatePart(instance, &partId_, &err);
    // Only the creating instance is remembered, so GetRenderableSGGUID keeps reporting that one
    // however many instances follow.
    instanceGuid_ = ks::wstring(instance.View());
  } else {
    sceneGraph_->SetPart(instance, partId_, &err);
  }
  // The geometries get their material before AddDataSG reaches them.
  PushMaterial();
  return static_cast<IKS_Set3DSpaceSGPrivate*>(geometries_.Get())->AddDataSG(parentID);
}

HRESULT KS_Part::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  inheritedMaterial_ = sdk3d::MaterialIn(material);
  return PushMaterial();
}

HRESULT KS_Part::Finalize() { return static_cast<IKS_Set3DSpaceSGPrivate*>(geometries_.Get())->Finalize(); }

HRESULT KS_Part::Remove() {
  if (partId_ != 0) static_cast<IKS_Set3DSpaceSGPrivate*>(geometries_.Get())->Remove();
  return S_OK;
}

HRESULT KS_Part::GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) {
  sdk3d::WriteRenderableGuid(instanceGuid_, 0, guid, elementId);
  return S_OK;
}
