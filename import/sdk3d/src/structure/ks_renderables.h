// KS_Renderables: the assemblies and part instances of a space or an
// assembly. Once connected (a scene graph and a parent node GUID of at least
// two characters) every renderable added is put into the kernel at once.
// The collection hands its material (held without a reference by the
// owner's contract; here held) to every element.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/storage/lock_word.h"
#include "import/sdk3d/src/structure/collection_base.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Renderables
    : public ks::ComObject<KS_Renderables,
                           sdk3d::CollectionImpl<IKS_Renderables, IKS_Renderable, IEnumRenderable>,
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

 private:
  bool Connected() const { return parentGuid_.size() > 1; }
  void HandMaterial(IUnknown* element);

  ks::ComPtr<IUnknown> sgUnknown_;
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::wstring parentGuid_;
  ks::ComPtr<IKS_Material> material_;
  sdk3d::LockWord lock_;
};
