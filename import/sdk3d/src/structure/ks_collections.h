// The plain collections of the model: levels of detail and 3D spaces
// (elements in insertion order, one reference each), and the markups of a
// scene (an IUnknown collection whose Item adds a reference and whose
// Remove ignores indices out of range).
#pragma once

#include <vector>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/collection_base.h"
#include "platform/com/comobject.h"

class KS_LevelOfDetails
    : public ks::ComObject<KS_LevelOfDetails,
                           sdk3d::CollectionImpl<IKS_LevelOfDetails, IKS_LevelOfDetail, IEnumLevelOfDetail>> {
 public:
  static constexpr bool kAggregatable = true;
};

class KS_3DSpaces
    : public ks::ComObject<KS_3DSpaces, sdk3d::CollectionImpl<IKS_3DSpaces, IKS_3DSpace, IEnum3DSpace>> {
 public:
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override {
    for (auto& space : Elements()) space->SaveDataOnCache(fileName);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return S_OK; }  // the spaces release their own
};

class KS_Markups : public ks::ComObject<KS_Markups, IKS_Markups> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_MarkupObj** out) override {
    if (!out || index < 1 || static_cast<size_t>(index) > items_.size()) return S_OK;
    IUnknown* m = items_[index - 1].Get();
    m->AddRef();
    *out = reinterpret_cast<IKS_MarkupObj*>(m);
    return S_OK;
  }
  // Any interface pointer is an IUnknown pointer; the markup graph's own
  // interface is only passed through here.
  HRESULT STDMETHODCALLTYPE Add(IKS_MarkupObj* markup) override {
    if (markup) items_.emplace_back(reinterpret_cast<IUnknown*>(markup));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Remove(LONG index) override {
    if (index >= 0 && static_cast<size_t>(index) < items_.size()) items_.erase(items_.begin() + index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearMarkups() override {
    items_.clear();
    return S_OK;
  }

 private:
  std::vector<ks::ComPtr<IUnknown>> items_;
};
