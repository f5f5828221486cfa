// KS_Point and KS_Vector: three doubles each for scripts and components
// (box corners, centres of mass, ray hits, frame origins and axes). No
// units, no normalisation, no events; both can be created aggregated.
//
//   ks::ComPtr<IKS_PointMaker> maker;   // CoCreateInstance(CLSID_KS_Point, ...)
//   maker->set(1, 2, 3);                // seen through IKS_Point x, y, z
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "viewer3d/iks_reference_frame.h"

// Holds three doubles behind COM interfaces, once as a point and once as a vector. The dispatch
// tables serve callers by name or number, where a getter and its setter share one id; the classes
// serve direct calls, and both ways end in the same XyzValue. The ids are part of the contract
// with clients that store them, and set has a different id in each table.
KS_DISPATCH_TABLE(IKS_Point, ks::DispPropGet<&IKS_Point::get_x>(u"x", 1), ks::DispPropPut<&IKS_Point::put_x>(u"x", 1),
                  ks::DispPropGet<&IKS_Point::get_y>(u"y", 2), ks::DispPropPut<&IKS_Point::put_y>(u"y", 2),
                  ks::DispPropGet<&IKS_Point::get_z>(u"z", 3), ks::DispPropPut<&IKS_Point::put_z>(u"z", 3),
                  ks::DispMethod<&IKS_Point::set>(u"set", 0x60020006))
KS_DISPATCH_TABLE(IKS_Vector, ks::DispPropGet<&IKS_Vector::get_x>(u"x", 1),
                  ks::DispPropPut<&IKS_Vector::put_x>(u"x", 1), ks::DispPropGet<&IKS_Vector::get_y>(u"y", 2),
                  ks::DispPropPut<&IKS_Vector::put_y>(u"y", 2), ks::DispPropGet<&IKS_Vector::get_z>(u"z", 3),
                  ks::DispPropPut<&IKS_Vector::put_z>(u"z", 3), ks::DispMethod<&IKS_Vector::set>(u"set", 100))

namespace orbis3d {

// The three fields and their accessors, shared by the point and the vector.
class XyzValue {
 public:
  HRESULT STDMETHODCALLTYPE get_x(double* out) { return Read(x_, out); }
  HRESULT STDMETHODCALLTYPE put_x(double v) { return Write(x_, v); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) { return Read(y_, out); }
  HRESULT STDMETHODCALLTYPE put_y(double v) { return Write(y_, v); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) { return Read(z_, out); }
  HRESULT STDMETHODCALLTYPE put_z(double v) { return Write(z_, v); }
  // The values are stored as given, NaN and infinities included: after set(1, 2, 3), get_y gives
  // 2.
  HRESULT STDMETHODCALLTYPE set(double x, double y, double z) {
    x_ = x;
    y_ = y;
    z_ = z;
    return S_OK;
  }

 private:
  // A null out pointer is the one failure these accessors report.
  static HRESULT Read(double field, double* out) {
    if (!out) return E_POINTER;
    *out = field;
    return S_OK;
  }
  static HRESULT Write(double& field, double v) {
    field = v;
    return S_OK;
  }
  // A new object reads as (0, 0, 0) until it is set, so zeros do not prove that a value was
  // stored.
  double x_ = 0, y_ = 0, z_ = 0;
};

}  // namespace orbis3d

// The value is a member, and each method forwards to it. Inheriting XyzValue beside the interface
// would not do, because its functions are not virtual and do not override the interface's pure
// ones from a sibling base.
class KS_Point final : public ks::ComObject<KS_Point, ks::Dual<IKS_Point>, IKS_PointMaker> {
 public:
  static constexpr bool kAggregatable = true;
  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return value_.get_x(out); }
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return value_.put_x(v); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return value_.get_y(out); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return value_.put_y(v); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return value_.get_z(out); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return value_.put_z(v); }
  // IKS_Point::set and IKS_PointMaker::set are one member.
  HRESULT STDMETHODCALLTYPE set(double x, double y, double z) override { return value_.set(x, y, z); }

 private:
  // Held by value, so the coordinates live and die with the object and two points share nothing.
  orbis3d::XyzValue value_;
};

// Unlike the point it has no maker interface; its creator fills it through IKS_Vector::set or the
// three setters. It does not check for zero length, so code that needs a direction must do that
// itself.
class KS_Vector final : public ks::ComObject<KS_Vector, ks::Dual<IKS_Vector>> {
 public:
  static constexpr bool kAggregatable = true;
  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return value_.get_x(out); }
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return value_.put_x(v); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return value_.get_y(out); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return value_.put_y(v); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return value_.get_z(out); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return value_.put_z(v); }
  HRESULT STDMETHODCALLTYPE set(double x, double y, double z) override { return value_.set(x, y, z); }

 private:
  orbis3d::XyzValue value_;
};
