// The IKS_Geometry half of every geometry: its own material (created on
// first use) and its materials per part instance, keyed by the
// IKS_Partinstance pointer the caller passes. Geometry classes derive from
// GeometryImpl<Derived> to get the interface.
#pragma once

#include <map>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/values/ks_material.h"
#include "platform/com/comptr.h"

namespace sdk3d {

class GeometryImpl : public ks::Dual<IKS_Geometry> {
 public:
  HRESULT STDMETHODCALLTYPE get_Material(IKS_Material** out) override {
    if (!out) return E_POINTER;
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
  HRESULT STDMETHODCALLTYPE get_PartInstanceMaterial(IKS_Partinstance* pi, IKS_Material** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto it = perInstance_.find(pi);
    if (it != perInstance_.end()) return it->second.CopyTo(out);
    return get_Material(out);
  }
  HRESULT STDMETHODCALLTYPE put_PartInstanceMaterial(IKS_Partinstance* pi, IKS_Material* m) override {
    if (m) perInstance_[pi] = m;
    return S_OK;
  }

 protected:
  // The own material, creating it when there is none (null only when that fails).
  ks::ComPtr<IKS_Material> OwnMaterial() {
    ks::ComPtr<IKS_Material> m;
    get_Material(m.Put());
    return m;
  }

 private:
  ks::ComPtr<IKS_Material> material_;
  std::map<IKS_Partinstance*, ks::ComPtr<IKS_Material>> perInstance_;
};

}  // namespace sdk3d
