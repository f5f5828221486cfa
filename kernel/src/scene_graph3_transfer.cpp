// ISceneGraph3 members that move a whole tree from one scene to another.
#include "kernel/scene_graph3.h"
#include "kernel/src/com_guard.h"
#include "kernel/vantre_tree_handle.h"

using vantre::Guarded;

HRESULT CSceneGraph3::GetAssemblyRoot(IUnknown** assyRoot, IUnknown** normals, BSTR* cacheFileNames) {
  if (!assyRoot || !normals) return E_INVALIDARG;
  return Guarded([&] {
    *assyRoot = nullptr;
    *normals = nullptr;
    if (cacheFileNames) *cacheFileNames = vantre::NewBstr(u"");
    ks::ComPtr<VantreTreeHandle> handle = ks::MakeComObject<VantreTreeHandle>(std::move(root_));
    if (!handle) throw std::bad_alloc();  // the tree stayed in root_
    StartEmptyTree();
    SetCurrentPart(nullptr);
    MarkTreeChanged();
    SceneChanged();
    *assyRoot = static_cast<IVantreTreePrivate*>(handle.Detach());
    return S_OK;
  });
}

HRESULT CSceneGraph3::AddExistingSG(IUnknown* sg) {
  return Guarded([&] {
    ks::ComPtr<ISceneGraph3> other;
    if (!sg || FAILED(sg->QueryInterface(IID_ISceneGraph3, other.PutVoid()))) return S_OK;
    // Giving this scene's own tree to itself would only reorder it.
    if (other.Get() == static_cast<ISceneGraph3*>(this)) return S_OK;
    ks::ComPtr<IUnknown> handle, normals;
    ks::Bstr cacheFiles;
    if (FAILED(other->GetAssemblyRoot(&handle, &normals, cacheFiles.Out())) || !handle) return S_OK;
    ks::ComPtr<IVantreTreePrivate> tree;
    if (FAILED(handle->QueryInterface(ks::IidOf<IVantreTreePrivate>(), tree.PutVoid()))) return S_OK;
    std::unique_ptr<VantreAssembly> otherRoot(tree->TakeTree());
    if (!otherRoot) return S_OK;
    // The children move in their order; AddChild puts assemblies in front.
    otherRoot->FirstChild();
    while (VantreNode* child = otherRoot->NextChild()) {
      otherRoot->DetachChild(child);
      root_->AddChild(child);
      IndexSubtree(*child);
    }
    root_->UpdateBoundingBox();
    MarkTreeChanged();
    SceneChanged();
    return S_OK;
  });
}
