// OrbisViewPoint: the point the camera members hand out (ViewGetEyePoint,
// ViewGetTargetPoint, ViewGetVuvDir): three doubles behind IKS_Point and
// IKS_PointMaker, reached early-bound.
//
//   ks::ComPtr<orbis3d::OrbisViewPoint> p = ks::MakeComObject<orbis3d::OrbisViewPoint>();
//   p->set(1, 2, 3);
#pragma once

#include "platform/com/comobject.h"
#include "viewer3d/iks_reference_frame.h"

namespace orbis3d {

class OrbisViewPoint final : public ks::ComObject<OrbisViewPoint, IKS_Point, IKS_PointMaker> {
 public:
  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return Get(out, x_); }
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return (x_ = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return Get(out, y_); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return (y_ = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return Get(out, z_); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return (z_ = v, S_OK); }
  HRESULT STDMETHODCALLTYPE set(double x, double y, double z) override { return (x_ = x, y_ = y, z_ = z, S_OK); }

  // Late binding is not offered: scripts reach the point through the
  // control's type library, early-bound.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

 private:
  static HRESULT Get(double* out, double v) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
  }
  double x_ = 0, y_ = 0, z_ = 0;
};

}  // namespace orbis3d
