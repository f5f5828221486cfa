// The enumerator a collection's _NewEnum hands out: a typed IEnumOf<E>
// (IEnumRenderable, IEnumGeometry...) that also answers IEnumVARIANT, so a
// script's "For Each" walks it too. It holds its own references to the
// elements as they were when it was made.
#pragma once

#include <vector>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdk3d {

template <class IEnum, class E>
class ObjectEnum : public ks::ComObject<ObjectEnum<IEnum, E>, IEnum, IEnumVARIANT> {
 public:
  explicit ObjectEnum(std::vector<ks::ComPtr<E>> items, size_t at = 0) : items_(std::move(items)), at_(at) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG celt, E** out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    ULONG n = 0;
    for (; n < celt && at_ < items_.size(); ++n) items_[at_++].CopyTo(&out[n]);
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, VARIANT* out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    ULONG n = 0;
    for (; n < celt && at_ < items_.size(); ++n) {
      VariantInit(&out[n]);
      out[n].vt = VT_DISPATCH;
      items_[at_++]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out[n].pdispVal));
    }
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    const size_t left = items_.size() - at_;
    at_ += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumOf<E>** out) override {
    if (!out) return E_POINTER;
    ks::ComPtr<ObjectEnum> copy = ks::MakeComObject<ObjectEnum>(items_, at_);
    if (!copy) return E_OUTOFMEMORY;
    *out = static_cast<IEnum*>(copy.Detach());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    ks::ComPtr<ObjectEnum> copy = ks::MakeComObject<ObjectEnum>(items_, at_);
    if (!copy) return E_OUTOFMEMORY;
    *out = static_cast<IEnumVARIANT*>(copy.Detach());
    return S_OK;
  }

 private:
  std::vector<ks::ComPtr<E>> items_;
  size_t at_;
};

}  // namespace sdk3d
