// KS_Partinstance: one placement of a part: a kernel part-instance node
// made when the instance is connected (with its property text, visibility
// and name), the part attached at once, and the transform applied at
// Finalize (every time it runs).
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/renderable_base.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"

class KS_Partinstance
    : public ks::ComObject<KS_Partinstance, ks::Dual<IKS_Partinstance>, sdk3d::RenderableImpl<KS_Partinstance>,
                           ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr char16_t kDefaultName[] = u"Part";

  HRESULT STDMETHODCALLTYPE get_Part(IKS_Part** out) override;
  HRESULT STDMETHODCALLTYPE put_Part(IKS_Part* part) override;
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
  HRESULT AttachPart();
  void SendHidden();
  bool HasNode() const { return sceneGraph_ && !instanceGuid_.empty(); }

  ks::ComPtr<IKS_Part> part_;
  ks::ComPtr<IUnknown> sgUnknown_;
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::wstring instanceGuid_;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  bool nameSent_ = false;
  bool added_ = false;
};
