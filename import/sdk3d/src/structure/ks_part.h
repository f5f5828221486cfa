// KS_Part: a shareable part, its geometries and its material. The first
// part instance that reaches the kernel creates the kernel part under
// itself; every further instance is linked to it with SetPart, and the
// geometries receive AddDataSG again for each instance.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/ks_geometries.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Part : public ks::ComObject<KS_Part, ks::Dual<IKS_Part>, ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;
  KS_Part();
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Geometries(IKS_Geometries** out) override;
  HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) override;
  HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* m) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override;
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) override;

  int kernelPartId() const { return partId_; }

 private:
  HRESULT PushMaterial();

  ks::ComPtr<KS_Geometries> geometries_;
  ks::ComPtr<IKS_Material> material_;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  LONG id_;
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  int partId_ = -1;
  ks::wstring instanceGuid_;
};
