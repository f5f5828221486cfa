/*
 * Connects a part's geometries to the kernel and decides when each one is finished. SetSG and then
 * AddDataSG connect the collection and send what it holds; from then on Add sends each new
 * geometry using the remembered scene graph and parent guid. The pending and deferred lists hold
 * bare pointers without references, so an element has to leave them before the collection releases
 * it.
 */
#include "import/sdk3d/src/geometry/ks_geometries.h"

#include <algorithm>

#include "import/sdk3d/src/storage/lock_word.h"
#include "import/sdk3d/src/structure/handover.h"

bool KS_Geometries::IsDeferredKind(IUnknown* g) {
  return sdk3d::Answers<IKS_Polyline3D>(g) || sdk3d::Answers<IKS_Points3D>(g);
}

void KS_Geometries::Defer(IKS_Geometry* g) {
  // The set answers whether a geometry is already waiting, while the vector keeps the order of
  // arrival for Finalize.
  if (deferredSet_.insert(g).second) deferred_.push_back(g);
}

void KS_Geometries::GiveMaterial(IUnknown* g) {
  if (!material_) return;
  if (auto p = sdk3d::ProtocolOf(g)) p->SetMaterial(sdk3d::MaterialVariant(material_.Get()));
}

void KS_Geometries::FinishPending(bool withMaterial) {
  for (IKS_Geometry* g : pending_) {
    // Given before Finalize because a face colours its element as it finishes.
    if (withMaterial) GiveMaterial(g);
    if (auto p = sdk3d::ProtocolOf(g)) p->Finalize();
  }
  pending_.clear();
}

void KS_Geometries::Forget(IKS_Geometry* g) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), g), pending_.end());
  if (deferredSet_.erase(g)) deferred_.erase(std::remove(deferred_.begin(), deferred_.end(), g), deferred_.end());
}

HRESULT KS_Geometries::Add(VARIANT item) {
  sdk3d::LockHold hold(lock_, sdk3d::kAddSleepMs);
  ks::ComPtr<IKS_Geometry> g = ElementIn(item);
  if (!g) return E_INVALIDARG;
  // Ends the previous face before AddDataSG below opens a mesh for the new one. No material is
  // passed, so that face keeps the choice made when it was added.
  FinishPending(false);
  Elements().push_back(g);
  if (IsDeferredKind(g.Get())) {
    Defer(g.Get());
  } else {
    pending_.push_back(g.Get());
  }
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(g.Get());
  if (!p) return S_OK;
  ks::ComPtr<IKS_Material> own;
  g->get_Material(own.Put());
  VARIANT_BOOL isDefault = VARIANT_TRUE;
  if (own) own->get_IsDefault(&isDefault);
  // A geometry's own material wins only when it reports itself as not default; otherwise the
  // collection's material is used, if there is one. isDefault starts as true, so no answer counts
  // as default.
  if (!own || isDefault != VARIANT_FALSE) {
    if (material_) p->SetMaterial(sdk3d::MaterialVariant(material_.Get()));
  } else {
    ks::ComPtr<IDispatch> asDispatch;
    own->QueryInterface(IID_IDispatch, asDispatch.PutVoid());
    p->SetMaterial(ks::Variant(asDispatch.Get()));
  }
  if (sceneGraph_) {
    p->SetSG(sgUnknown_.Get());
    // A geometry that cannot be built (a face with a bad surface) is kept
    // and its failure answered, so the importer hears of it.
    return p->AddDataSG(ks::Variant(sdk3d::Text(parentGuid_)));
  }
  return S_OK;
}

HRESULT KS_Geometries::Remove(VARIANT index) {
  size_t at = 0;
  if (!IndexIn(index, &at)) return E_INVALIDARG;
  // Has to come before RemoveAt: afterwards the geometry may be gone and this index may name its
  // neighbour.
  Forget(Elements()[at].Get());
  RemoveAt(at);
  return S_OK;
}

HRESULT KS_Geometries::Clear() {
  sdk3d::LockHold hold(lock_, sdk3d::kAddSleepMs);
  // The lists are emptied before RemoveAll releases the elements they point to.
  pending_.clear();
  deferred_.clear();
  deferredSet_.clear();
  RemoveAll();
  return S_OK;
}

HRESULT KS_Geometries::SaveDataOnCache(BSTR fileName) {
  sdk3d::LockHold hold(lock_, sdk3d::kCacheSleepMs);
  for (auto& g : Elements()) {
    if (auto mesh = g.As<IKS_TriMesh>()) mesh->SaveDataOnCache(fileName);
    if (auto line = g.As<IKS_Polyline3D>()) line->SaveDataOnCache(fileName);
  }
  return S_OK;
}

HRESULT KS_Geometries::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  // Kept in its IUnknown form so that Add can pass it to geometries that arrive later.
  sgUnknown_ = sg;
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  for (auto& g : Elements()) {
    if (auto p = sdk3d::ProtocolOf(g.Get())) p->SetSG(sg);
  }
  return S_OK;
}

HRESULT KS_Geometries::AddDataSG(VARIANT parentID) {
  if (!sceneGraph_) return E_FAIL;
  const ks::wstring guid = sdk3d::GuidIn(parentID);
  if (guid.empty()) return E_INVALIDARG;
  // Add sends later geometries under this same guid; an empty guid is refused above and leaves the
  // earlier one in place.
  parentGuid_ = guid;
  HRESULT first = S_OK;  // the first geometry that could not be built; the others go on
  for (auto& g : Elements()) {
    ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(g.Get());
    if (!p) continue;
    GiveMaterial(g.Get());
    if (const HRESULT hr = p->AddDataSG(parentID); FAILED(hr) && SUCCEEDED(first)) first = hr;
    if (IsDeferredKind(g.Get())) {
      Defer(g.Get());
    } else {
      p->Finalize();
      // Already finished here, so the next Add has no need to finish it again.
      pending_.erase(std::remove(pending_.begin(), pending_.end(), g.Get()), pending_.end());
    }
  }
  return first;
}

HRESULT KS_Geometries::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  material_ = sdk3d::MaterialIn(material);
  for (auto& g : Elements()) GiveMaterial(g.Get());
  // A new material also finishes an open face, so its triangles have to be added before this call.
  FinishPending(true);
  for (IKS_Geometry* g : deferred_) GiveMaterial(g);
  return S_OK;
}

HRESULT KS_Geometries::Finalize() {
  FinishPending(true);
  for (IKS_Geometry* g : deferred_) {
    GiveMaterial(g);
    if (auto p = sdk3d::ProtocolOf(g)) p->Finalize();
  }
  // Emptied so that a second Finalize does not go through the same geometries again.
  deferred_.clear();
  deferredSet_.clear();
  return S_OK;
}

HRESULT KS_Geometries::Remove() {
  // Only passes the call on; the elements stay in the collection, unlike with Remove(index).
  for (auto& g : Elements()) {
    if (auto p = sdk3d::ProtocolOf(g.Get())) p->Remove();
  }
  return S_OK;
}
