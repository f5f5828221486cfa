// ISceneGraph3 members that move a whole tree from one scene to another.
#include "kernel/src/nodes/tree_normal_transfer.h"
#include "kernel/src/nodes/vantre_tree_handle.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;

HRESULT CSceneGraph3::GetAssemblyRoot(IUnknown** assyRoot, IUnknown** normals, BSTR* cacheFileNames) {
  if (!assyRoot || !normals) return E_INVALIDARG;
  return Guarded([&] {
    *assyRoot = nullptr;
    *normals = nullptr;
    if (cacheFileNames) *cacheFileNames = nullptr;
    ks::ComPtr<VantreTreeHandle> handle = ks::MakeComObject<VantreTreeHandle>();
    if (!handle) throw std::bad_alloc();
    // The watcher walks this tree; it ends here (a page-out under way
    // finishes first) and is not started again.
    StopMemoryWatcher();
    // Nor may the scan thread read the tree or its normals while they move.
    VantreScanPause hold(scan_);
    // The tree's meshes move onto the handle's table before the tree leaves;
    // if that fails the tree stays here, still on this scene's table.
    vantre::MoveTreeNormals(*root_, normalTable_, *handle->Normals());
    {
      std::lock_guard hold(rootLock_);
      handle->Hold(std::move(root_));
      StartEmptyTree();
    }
    // No mesh is left to index this scene's normals.
    normalTable_.Clear();
    // The files holding the tree's paged-out meshes go with it, undeleted.
    const ks::wstring files = cacheFiles_.TakeJoined();
    if (cacheFileNames) *cacheFileNames = vantre::NewBstr(files);
    SetCurrentPart(nullptr);
    DropPartIndex();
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
    // The other scene's cache files hold geometry of the tree that arrives.
    cacheFiles_.AddJoined(ks::BstrView(cacheFiles.Get()));
    // The scan thread reads this scene's normal table, which grows here.
    VantreScanPause hold(scan_);
    // The handle (alive until return) holds the table the tree refers to.
    vantre::MoveTreeNormals(*otherRoot, *tree->Normals(), normalTable_);
    // The children move in their order; AddChild puts assemblies in front.
    otherRoot->FirstChild();
    while (VantreNode* child = otherRoot->NextChild()) {
      otherRoot->DetachChild(child);
      root_->AddChild(child);
      IndexSubtree(*child);
    }
    // The moved tree's parts are new to the index.
    DropPartIndex();
    root_->UpdateBoundingBox();
    MarkTreeChanged();
    SceneChanged();
    return S_OK;
  });
}
