// KS_Geometries: the geometries of a part. Once the part is connected each
// geometry reaches the kernel when it is added; a face or mesh stays open
// ("pending") until the next geometry arrives or the collection is
// finalized, so an importer adding faces one by one never has more than one
// unfinished face. Polylines and point sets wait ("deferred", once each)
// for Finalize. Both lists only name elements of the collection: Remove and
// Clear take a released element out of them.
#pragma once

#include <unordered_set>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/storage/lock_word.h"
#include "import/sdk3d/src/structure/collection_base.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Geometries
    : public ks::ComObject<KS_Geometries, sdk3d::CollectionImpl<IKS_Geometries, IKS_Geometry, IEnumGeometry>,
                           ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override;
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT*, VARIANT*) override { return E_NOTIMPL; }

  size_t PendingCount() const { return pending_.size(); }
  size_t DeferredCount() const { return deferred_.size(); }

 private:
  static bool IsDeferredKind(IUnknown* g);
  void Defer(IKS_Geometry* g);
  void FinishPending(bool withMaterial);
  void Forget(IKS_Geometry* g);
  void GiveMaterial(IUnknown* g);

  ks::ComPtr<IUnknown> sgUnknown_;
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::wstring parentGuid_;
  ks::ComPtr<IKS_Material> material_;
  std::vector<IKS_Geometry*> pending_;
  std::vector<IKS_Geometry*> deferred_;
  std::unordered_set<IKS_Geometry*> deferredSet_;
  sdk3d::LockWord lock_;
};
