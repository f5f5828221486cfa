// KS_EntityFactory: the creators of every entity an SDK importer makes (see
// import/sdkapp/iks_entity_factory.h). Plain creators create the class in
// process and return that HRESULT; the 2D model's configured creators run
// their frame on the factory's own result; CreateMaterial2 keeps every
// material it made and hands out an equal one again.
#pragma once

#include <functional>
#include <vector>

#include "import/iks_importer.h"
#include "import/sdkapp/iks_entity_factory.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdkapp {

class KS_EntityFactory final : public ks::ComObject<KS_EntityFactory, ks::Dual<IKS_EntityFactory>> {
 public:
  HRESULT FinalConstruct();

#define KS_ENTITY_FACTORY_OVERRIDE(member, I) HRESULT STDMETHODCALLTYPE member(I** out) override;
  KS_ENTITY_FACTORY_CREATORS(KS_ENTITY_FACTORY_OVERRIDE)
#undef KS_ENTITY_FACTORY_OVERRIDE
  HRESULT STDMETHODCALLTYPE CreateMaterial2(ULONG externalColor, ULONG internalColor, float opacity,
                                            IKS_Material** out) override;

  // The factory's own result, which no member of the interface hands out.
  IKS_ImporterResult* result() const { return result_.Get(); }

  // The shared defaults, made by the factory's own creators on first use:
  // one line appearance for arcs, ellipses and polylines, one text
  // appearance for texts, one transform for layers.
  HRESULT DefaultLineAppearance(IKS_Appearance** out);
  HRESULT DefaultTextAppearance(IKS_Appearance** out);
  HRESULT DefaultTransform(IKS_Transform** out);

 private:
  struct Configured;
  HRESULT RunConfigured(const Configured& creator, void** out);

  ks::ComPtr<IKS_ImporterResult> result_;
  int layerCounter_ = 0;
  ks::ComPtr<IUnknown> defaultLineAppearance_;
  ks::ComPtr<IUnknown> defaultTextAppearance_;
  ks::ComPtr<IUnknown> defaultTransform_;
  std::vector<ks::ComPtr<IKS_Material>> materials_;
};

}  // namespace sdkapp
