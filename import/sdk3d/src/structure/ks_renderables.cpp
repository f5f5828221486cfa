/*
 * Keeps the scene graph, parent GUID and material as they arrive and passes them to the elements,
 * so that an element added later can be brought up to the same state from the stored values. SetSG
 * has to come before AddDataSG. Add, Clear and SaveDataOnCache hold lock_ while they work on the
 * elements.
 */
#include "import/sdk3d/src/structure/ks_renderables.h"

#include "import/sdk3d/src/storage/lock_word.h"
#include "import/sdk3d/src/structure/handover.h"

void KS_Renderables::HandMaterial(IUnknown* element) {
  if (!material_) return;
  if (auto p = sdk3d::ProtocolOf(element)) p->SetMaterial(sdk3d::MaterialVariant(material_.Get()));
}

HRESULT KS_Renderables::Add(VARIANT item) {
  sdk3d::LockHold hold(lock_, sdk3d::kAddSleepMs);
  ks::ComPtr<IKS_Renderable> element = ElementIn(item);
  if (!element) return E_INVALIDARG;
  Elements().push_back(element);
  // Other kinds of renderable are stored but not connected here.
  if (!sdk3d::Answers<IKS_Partinstance>(element.Get()) && !sdk3d::Answers<IKS_Assembly>(element.Get())) return S_OK;
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> p = sdk3d::ProtocolOf(element.Get());
  if (!p) return S_OK;
  HandMaterial(element.Get());
  if (sceneGraph_) {
    // The graph must come before AddDataSG, since assemblies and part instances refuse to make a
    // node without one.
    p->SetSG(sgUnknown_.Get());
    // The element stays; a part it could not hand over whole is answered.
    if (Connected()) return p->AddDataSG(ks::Variant(sdk3d::Text(parentGuid_)));
  }
  return S_OK;
}

HRESULT KS_Renderables::Remove(VARIANT index) {
  size_t at = 0;
  if (!IndexIn(index, &at)) return E_INVALIDARG;
  if (sceneGraph_) {
    // The element takes its node out of the kernel while the collection still holds a reference to
    // it.
    if (auto p = sdk3d::ProtocolOf(Elements()[at].Get())) p->Remove();
  }
  RemoveAt(at);
  return S_OK;
}

HRESULT KS_Renderables::Clear() {
  sdk3d::LockHold hold(lock_, sdk3d::kAddSleepMs);
  RemoveAll();
  return S_OK;
}

HRESULT KS_Renderables::SaveDataOnCache(BSTR fileName) {
  sdk3d::LockHold hold(lock_, sdk3d::kCacheSleepMs);
  for (auto& item : Elements()) {
    HRESULT hr = S_OK;
    if (ks::ComPtr<IKS_Assembly> a = item.As<IKS_Assembly>()) {
      hr = a->SaveDataOnCache(fileName);
    } else if (ks::ComPtr<IKS_Partinstance> pi = item.As<IKS_Partinstance>()) {
      hr = pi->SaveDataOnCache(fileName);
    }
    // A failed save ends the loop, yet the caller still gets S_OK.
    if (FAILED(hr)) break;
  }
  return S_OK;
}

HRESULT KS_Renderables::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sgUnknown_ = sg;
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  for (auto& item : Elements()) {
    if (auto p = sdk3d::ProtocolOf(item.Get())) p->SetSG(sg);
  }
  return S_OK;
}

HRESULT KS_Renderables::AddDataSG(VARIANT parentID) {
  if (!sceneGraph_) return E_FAIL;
  parentGuid_ = sdk3d::GuidIn(parentID);
  // A GUID text of one character, such as "0", does not count as a parent: its size of 1 fails the
  // test for more than 1.
  if (!Connected()) return E_INVALIDARG;
  for (auto& item : Elements()) {
    HandMaterial(item.Get());
    if (auto p = sdk3d::ProtocolOf(item.Get())) p->AddDataSG(parentID);
  }
  return S_OK;
}

HRESULT KS_Renderables::SetMaterial(VARIANT material) {
  if (sdk3d::IsEmptyVariant(material)) return E_INVALIDARG;
  material_ = sdk3d::MaterialIn(material);
  for (auto& item : Elements()) HandMaterial(item.Get());
  return S_OK;
}

HRESULT KS_Renderables::Finalize() {
  // Without a parent no element was connected through this collection, so there is nothing to
  // finish.
  if (!Connected()) return S_OK;
  for (auto& item : Elements()) {
    HandMaterial(item.Get());
    if (auto p = sdk3d::ProtocolOf(item.Get())) p->Finalize();
  }
  return S_OK;
}

// Takes the elements out of the kernel but keeps them in the collection.
HRESULT KS_Renderables::Remove() {
  for (auto& item : Elements()) {
    if (auto p = sdk3d::ProtocolOf(item.Get())) p->Remove();
  }
  return S_OK;
}
