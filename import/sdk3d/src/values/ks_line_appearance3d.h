// KS_LineAppearance3D: the line style of polylines and curves (any 32-bit
// value is kept as given). Line widths are not part of the model yet.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"

class KS_LineAppearance3D : public ks::ComObject<KS_LineAppearance3D, ks::Dual<IKS_LineAppearance3D>> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE get_Style(LONG* out) override {
    if (!out) return E_POINTER;
    *out = style_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Style(LONG style) override {
    style_ = style;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Width(float*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Width(float) override { return E_NOTIMPL; }

 private:
  LONG style_ = Solid3D;
};
