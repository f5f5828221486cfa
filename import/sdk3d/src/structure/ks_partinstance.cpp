/*
 * Makes a kernel node for one placement and drives the held part through the protocol beneath it.
 * The part may arrive before or after the node exists, so put_Part and AddDataSG both end in
 * AttachPart, which does as much as the present state allows. SetSG comes first, then AddDataSG,
 * then Finalize. instanceGuid_ is empty until the node is made and addresses it in later kernel
 * calls.
 */
#include "import/sdk3d/src/structure/ks_partinstance.h"

#include "import/sdk3d/src/structure/handover.h"
#include "platform/com/taskmem.h"

namespace {
constexpr ULONG kInstanceVisibleMode = 0x1000;
}  // namespace

HRESULT KS_Partinstance::get_Part(IKS_Part** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (part_) part_.CopyTo(out);
  return S_OK;
}

HRESULT KS_Partinstance::put_Part(IKS_Part* part) {
  part_ = part;
  // A null part just empties the holder, and nothing is attached.
  if (part_) AttachPart();
  return S_OK;
}

HRESULT KS_Partinstance::SaveDataOnCache(BSTR fileName) {
  if (part_) part_->SaveDataOnCache(fileName);
  return S_OK;
}

void KS_Partinstance::NameChanging(BSTR name) {
  if (!HasNode()) return;
  int err = 0;
  sceneGraph_->SetNodeName(sdk3d::Text(instanceGuid_), name, &err);
  nameSent_ = true;
}

void KS_Partinstance::VisibilityChanging(bool visible) {
  if (!HasNode() || visible) return;
  int err = 0;
  sceneGraph_->RemoveEntityRenderMode(sdk3d::Text(instanceGuid_), 0, kInstanceVisibleMode, &err);
}

HRESULT KS_Partinstance::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sceneGraph_.Reset();
  sgUnknown_.Reset();
  if (FAILED(sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid()))) return S_OK;
  // Stored only after the query succeeds, so sceneGraph_ and sgUnknown_ are both set or both
  // empty; AttachPart tests the first and passes on the second.
  sgUnknown_ = sg;
  if (auto p = sdk3d::ProtocolOf(part_.Get())) p->SetSG(sg);
  return S_OK;
}

HRESULT KS_Partinstance::AddDataSG(VARIANT parentID) {
  // The node is made once. Later calls ignore parentID and only attach the part again under the
  // existing node.
  if (!added_) {
    const ks::wstring parent = sdk3d::GuidIn(parentID);
    if (parent.empty()) return E_INVALIDARG;
    if (!sceneGraph_) return E_FAIL;
    ks::Bstr node;
    int err = 0;
    sceneGraph_->CreatePartInstance(sdk3d::Text(parent), node.Out(), &err);
    instanceGuid_ = node.Str();
    sceneGraph_->SetPropertyString(node, PropertyText(), &err);
    if (!visible()) sceneGraph_->RemoveEntityRenderMode(node, 0, kInstanceVisibleMode, &err);
    sceneGraph_->SetNodeName(node, name(), &err);
    nameSent_ = true;
    added_ = true;
  }
  return part_ ? AttachPart() : S_OK;
}

HRESULT KS_Partinstance::AttachPart() {
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(part_.Get());
  if (!p) return E_FAIL;
  HRESULT hr = S_OK;
  // The material goes first so that the part holds it before AddDataSG. Without a node this is all
  // that happens, and AddDataSG attaches again later.
  if (ks::ComPtr<IKS_Material> m = sdk3d::ChooseMaterial(heldMaterial(), inheritedMaterial_.Get())) {
    hr = p->SetMaterial(sdk3d::MaterialVariant(m.Get()));
  }
  if (sceneGraph_ && !instanceGuid_.empty()) {
    p->SetSG(sgUnknown_.Get());
    // This result replaces the one from SetMaterial.
    hr = p->AddDataSG(ks::Variant(sdk3d::Text(instanceGuid_)));
    SendHidden();
  }
  return hr;
}

HRESULT KS_Partinstance::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  inheritedMaterial_ = sdk3d::MaterialIn(material);
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(part_.Get());
  // The inherited material is already stored, so a part put later still receives it through
  // AttachPart although this call fails.
  if (!p) return E_FAIL;
  ks::ComPtr<IKS_Material> m = sdk3d::ChooseMaterial(heldMaterial(), inheritedMaterial_.Get());
  return m ? p->SetMaterial(sdk3d::MaterialVariant(m.Get())) : S_OK;
}

HRESULT KS_Partinstance::Finalize() {
  ks::ComPtr<IKS_Transform3D> t;
  // With no held transform this gives a fresh identity, so the kernel call below is made in that
  // case too.
  get_Transform(t.Put());
  if (HasNode() && t) {
    double* elements = nullptr;
    if (SUCCEEDED(t->get_Elements(&elements)) && elements) {
      int err = 0;
      sceneGraph_->ApplyTransform(sdk3d::Text(instanceGuid_), elements, &err);
    }
    CoTaskMemFree(elements);
  }
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(part_.Get());
  // Without a part the answer is E_FAIL, but the transform has been applied by then.
  const HRESULT hr = p ? p->Finalize() : E_FAIL;
  SendHidden();
  return hr;
}

// The kernel keeps an instance's visibility on its part's elements, so the
// hiding is sent again once the part and its elements exist.
void KS_Partinstance::SendHidden() {
  if (!HasNode() || visible()) return;
  int err = 0;
  sceneGraph_->RemoveEntityRenderMode(sdk3d::Text(instanceGuid_), 0, kInstanceVisibleMode, &err);
}

HRESULT KS_Partinstance::Remove() {
  if (!sceneGraph_) return S_OK;
  int err = 0;
  sceneGraph_->Remove(sdk3d::Text(instanceGuid_), &err);
  return S_OK;
}

HRESULT KS_Partinstance::GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) {
  sdk3d::WriteRenderableGuid(instanceGuid_, 0, guid, elementId);
  return S_OK;
}
