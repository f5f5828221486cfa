// KS_Assembly: a kernel assembly node holding renderables. Connected, it
// makes its node once (name, property text, visibility) and hands its own
// material to what it holds, so renderables below an assembly inherit the
// assembly's own material. Finalize applies its transform when it has one.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/ks_renderables.h"
#include "import/sdk3d/src/structure/renderable_base.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Assembly : public ks::ComObject<KS_Assembly, ks::Dual<IKS_Assembly>, sdk3d::RenderableImpl<KS_Assembly>,
                                         ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr char16_t kDefaultName[] = u"Assembly";
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Renderables(IKS_Renderables** out) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override;
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) override;

  void NameChanging(BSTR name);
  void VisibilityChanging(bool visible);

 private:
  IKS_Set3DSpaceSGPrivate* RenderablesProtocol() { return static_cast<IKS_Set3DSpaceSGPrivate*>(renderables_.Get()); }
  HRESULT HandDownMaterial();

  ks::ComPtr<KS_Renderables> renderables_;
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::wstring node_ = u"0";
  ks::wstring parent_;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  bool created_ = false;
};
