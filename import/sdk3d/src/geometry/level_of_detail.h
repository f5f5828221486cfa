// The IKS_LevelOfDetail half of the three LOD classes: a material (made
// with the object) and a reduction ratio (1.0 until put; magnitudes above 1
// are ignored). The LOD classes only hold data: the kernel builds its own
// levels of detail.
#pragma once

#include <cmath>

#include "import/sdk3d/src/values/ks_material.h"
#include "platform/com/comptr.h"

namespace sdk3d {

class LevelOfDetailImpl : public IKS_LevelOfDetail {
 public:
  using Interface = IKS_LevelOfDetail;

  HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!material_) {
      ks::ComPtr<KS_Material> m = ks::MakeComObject<KS_Material>();
      if (!m) return E_OUTOFMEMORY;
      material_ = m.Get();
    }
    return material_.CopyTo(out);
  }
  HRESULT STDMETHODCALLTYPE put_Material(IKS_Material* m) override {
    if (m) material_ = m;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ReductionRatio(float* out) override {
    if (!out) return E_POINTER;
    *out = ratio_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ReductionRatio(float ratio) override {
    if (std::fabs(ratio) <= 1.0f) ratio_ = ratio;
    return S_OK;
  }

 private:
  ks::ComPtr<IKS_Material> material_;
  float ratio_ = 1.0f;
};

}  // namespace sdk3d
