// The host's stand-ins for the control's small objects: points, vectors and
// reference frames (a frame is an origin and orthonormal axes in world
// coordinates) and the frames' collection.
#pragma once

#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "viewer3d/iks_reference_frame.h"

namespace ombra {

// IDispatch answered without late binding (these objects are reached early-bound).
template <class I>
class HostEarlyBound : public I {
 public:
  using Interface = I;
  // Zero is the standard IDispatch answer for an object without type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    // The pointer is cleared even though the call fails, so a caller that ignores the HRESULT
    // doesn't use a stale one.
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // With no names resolved and Invoke refused, script clients can't use these objects; callers
  // need the typed interface.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// Three doubles behind a COM interface. Points and vectors share this code and differ only in the
// interface I, which keeps them distinct types to the compiler and to QueryInterface.
template <class I>
class HostXyz : public ks::ComObject<HostXyz<I>, HostEarlyBound<I>> {
 public:
  HRESULT STDMETHODCALLTYPE get_x(double* out) override { return Get(out, x); }
  // The comma expression stores the value and then yields S_OK, so a setter can't fail.
  HRESULT STDMETHODCALLTYPE put_x(double v) override { return (x = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_y(double* out) override { return Get(out, y); }
  HRESULT STDMETHODCALLTYPE put_y(double v) override { return (y = v, S_OK); }
  HRESULT STDMETHODCALLTYPE get_z(double* out) override { return Get(out, z); }
  HRESULT STDMETHODCALLTYPE put_z(double v) override { return (z = v, S_OK); }
  // The parameters are a, b and c because x, y and z would hide the fields being assigned.
  HRESULT STDMETHODCALLTYPE set(double a, double b, double c) override { return (x = a, y = b, z = c, S_OK); }
  // Public so that host code can reach the numbers directly, without going through the getters.
  double x = 0, y = 0, z = 0;

 private:
  // Shared by the three getters, so that they all refuse a null pointer in the same way.
  static HRESULT Get(double* out, double v) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
  }
};
using HostPoint = HostXyz<IKS_Point>;
using HostVector = HostXyz<IKS_Vector>;

// The axes must remain unit length, mutually perpendicular and right-handed, because the
// Antitransform methods use them as the inverse of the Transform methods. The fields are public,
// so code that writes them directly takes over that duty from SetXAxis and SetYAxis.
class HostReferenceFrame : public ks::ComObject<HostReferenceFrame, HostEarlyBound<IKS_ReferenceFrame>> {
 public:
  // Takes the next id; the axes start as the world axes.
  HostReferenceFrame();

  // In world coordinates, like the axes.
  GP_Point<double> origin;
  GP_UnitVector<double> xAxis{1, 0, 0};
  GP_UnitVector<double> yAxis{0, 1, 0};
  GP_UnitVector<double> zAxis{0, 0, 1};
  // Reported by get_InScene; the frame's own code never changes it.
  bool inScene = true;

  // The id is fixed at construction and differs from frame to frame.
  HRESULT STDMETHODCALLTYPE get_id(LONG* out) override;
  // Names aren't checked for uniqueness, though GetFromUserID stops at the first match.
  HRESULT STDMETHODCALLTYPE put_UserID(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_InScene(VARIANT_BOOL* out) override;
  // Answers E_INVALIDARG for a null point or a non-null frame, leaving the origin as it was.
  HRESULT STDMETHODCALLTYPE SetOrigin(IKS_Point* point, IKS_ReferenceFrame* frame) override;
  // Recomputes z and then y, so the given direction is kept in full.
  HRESULT STDMETHODCALLTYPE SetXAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) override;
  // Keeps x and makes y perpendicular to it, so the stored y can differ from the vector passed in.
  // To set both axes, set x first.
  HRESULT STDMETHODCALLTYPE SetYAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) override;
  // World to frame: subtracts the origin, then measures along each axis. The caller releases the
  // new point.
  HRESULT STDMETHODCALLTYPE TransformPoint(IKS_Point* p, IKS_Point** out) override;
  HRESULT STDMETHODCALLTYPE TransformVector(IKS_Vector* v, IKS_Vector** out) override;
  // Frame to world, undoing TransformPoint: with the origin at (5, 0, 0) and world axes, (2, 1, 0)
  // returns to (7, 1, 0).
  HRESULT STDMETHODCALLTYPE AntitransformPoint(IKS_Point* p, IKS_Point** out) override;
  HRESULT STDMETHODCALLTYPE AntitransformVector(IKS_Vector* v, IKS_Vector** out) override;

  // Not needed by the markups.
  HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Picked(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Picked(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOrigin(IKS_ReferenceFrame*, IKS_Point**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetXAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetYAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetZAxis(IKS_ReferenceFrame*, IKS_Vector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetZAxis(IKS_Vector*, IKS_ReferenceFrame*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Focus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTxtXMLFragment(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMSXMLFragment(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTxtXMLFragment(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipXAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipYAxis() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlipZAxis() override { return E_NOTIMPL; }

 private:
  // Drawn from a counter that all frames share.
  LONG id_;
  ks::wstring name_;
};

// Keeps frames in the order they were added, which sets both their 1-based index and which of two
// equal names is found.
class HostReferenceFrames : public ks::ComObject<HostReferenceFrames, HostEarlyBound<IKS_ReferenceFrames>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_ReferenceFrame** out) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  // Takes a VT_DISPATCH variant whose object supports IKS_ReferenceFrame; anything else gives
  // E_INVALIDARG. Adding the same frame twice stores it twice.
  HRESULT STDMETHODCALLTYPE Add(VARIANT Item) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  // An unknown name is not an error: the result is S_OK with a null pointer, which the caller must
  // test.
  HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR Name, IKS_ReferenceFrame** out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveByID(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(IKS_ReferenceFrame**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFromID(LONG, IKS_ReferenceFrame**) override { return E_NOTIMPL; }

 private:
  // Counted references, so a frame lives on here after its creator lets go, until Clear or the
  // collection's end.
  std::vector<ks::ComPtr<IKS_ReferenceFrame>> frames_;
};

}  // namespace ombra
