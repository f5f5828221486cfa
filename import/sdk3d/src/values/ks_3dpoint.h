// KS_3DPoint: three doubles, (0, 0, 0) at creation.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/comobject.h"

// Keeps x, y and z as independent doubles behind COM property accessors. Each getter passes its
// field to Get, which refuses a null out pointer with E_POINTER before writing; each setter passes
// its field by reference to Set, which stores the value without a range check, so NaN and
// infinities are kept as given.
class KS_3DPoint : public ks::ComObject<KS_3DPoint, ks::Dual<IKS_3DPoint>> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return Get(x_, out); }
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return Set(x_, v); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return Get(y_, out); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return Set(y_, v); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return Get(z_, out); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return Set(z_, v); }

 private:
  static HRESULT Get(double v, double* out) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
  }
  static HRESULT Set(double& field, double v) {
    field = v;
    return S_OK;
  }
  double x_ = 0, y_ = 0, z_ = 0;
};
