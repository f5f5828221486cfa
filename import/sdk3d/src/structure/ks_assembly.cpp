/*
 * Puts one assembly node into the kernel scene graph and relays each protocol step to the
 * renderables collection it owns. SetSG has to come before AddDataSG, which fails without a scene
 * graph; Finalize then applies the transform. node_ and created_ carry the state between calls:
 * renames, hiding, transforms and removal do nothing until the node is made.
 */
#include "import/sdk3d/src/structure/ks_assembly.h"

#include "import/sdk3d/src/structure/handover.h"
#include "platform/com/taskmem.h"

namespace {
constexpr ULONG kAssemblyVisibleMode = 0x1000;
}  // namespace

HRESULT KS_Assembly::FinalConstruct() {
  renderables_ = ks::MakeComObject<KS_Renderables>();
  return renderables_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Assembly::get_Renderables(IKS_Renderables** out) {
  if (!out) return E_POINTER;
  *out = static_cast<IKS_Renderables*>(renderables_.Get());
  (*out)->AddRef();
  return S_OK;
}

HRESULT KS_Assembly::SaveDataOnCache(BSTR fileName) { return renderables_->SaveDataOnCache(fileName); }

// The base stores the name after this call, so name() still gives the old one here and the
// argument must be used.
void KS_Assembly::NameChanging(BSTR name) {
  if (!sceneGraph_ || !created_) return;
  int err = 0;
  sceneGraph_->SetNodeName(sdk3d::Text(node_), name, &err);
}

void KS_Assembly::VisibilityChanging(bool visible) {
  if (!sceneGraph_ || !created_ || visible) return;
  int err = 0;
  sceneGraph_->RemoveEntityRenderMode(sdk3d::Text(node_), 0, kAssemblyVisibleMode, &err);
}

HRESULT KS_Assembly::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sceneGraph_.Reset();
  // The old graph was dropped first, so when this query fails sceneGraph_ stays empty and
  // AddDataSG answers E_FAIL.
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  return RenderablesProtocol()->SetSG(sg);
}

HRESULT KS_Assembly::HandDownMaterial() {
  ks::ComPtr<IKS_Material> m = sdk3d::ChooseMaterial(heldMaterial(), inheritedMaterial_.Get());
  return m ? RenderablesProtocol()->SetMaterial(sdk3d::MaterialVariant(m.Get())) : S_OK;
}

HRESULT KS_Assembly::AddDataSG(VARIANT parentID) {
  if (!sceneGraph_) return E_FAIL;
  if (!created_) {
    parent_ = sdk3d::GuidIn(parentID);
    ks::Bstr node;
    int err = 0;
    sceneGraph_->CreateAssembly(sdk3d::Text(parent_), node.Out(), &err);
    node_ = node.Str();
    created_ = true;
    sceneGraph_->SetNodeName(node, name(), &err);
    sceneGraph_->SetPropertyString(node, PropertyText(), &err);
    // The own material (created now when there is none) replaces the
    // inherited one for everything below.
    ks::ComPtr<IKS_Material> own = OwnMaterial();
    if (own) SetMaterial(sdk3d::MaterialVariant(own.Get()));
    if (!visible()) sceneGraph_->RemoveEntityRenderMode(node, 0, kAssemblyVisibleMode, &err);
  }
  // Repeat calls skip the block above, so the material is handed down here before the renderables
  // are connected.
  HandDownMaterial();
  // The renderables go under this assembly's own node, not under parentID.
  return RenderablesProtocol()->AddDataSG(ks::Variant(sdk3d::Text(node_)));
}

HRESULT KS_Assembly::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  inheritedMaterial_ = sdk3d::MaterialIn(material);
  return HandDownMaterial();
}

HRESULT KS_Assembly::Finalize() {
  // The held transform is read directly because get_Transform would answer a fresh identity when
  // none was put.
  if (IKS_Transform3D* t = heldTransform(); t && sceneGraph_ && created_) {
    double* elements = nullptr;
    if (SUCCEEDED(t->get_Elements(&elements)) && elements) {
      int err = 0;
      sceneGraph_->ApplyTransform(sdk3d::Text(node_), elements, &err);
    }
    // The caller owns the array; CoTaskMemFree accepts null, so the failed path needs no test.
    CoTaskMemFree(elements);
  }
  return RenderablesProtocol()->Finalize();
}

HRESULT KS_Assembly::Remove() {
  if (!sceneGraph_ || !created_) return S_OK;
  int err = 0;
  sceneGraph_->Remove(sdk3d::Text(node_), &err);
  return S_OK;
}

HRESULT KS_Assembly::GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) {
  sdk3d::WriteRenderableGuid(node_, 0, guid, elementId);
  return S_OK;
}
