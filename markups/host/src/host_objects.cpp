/*
 * Implements frames as an origin and three axes, with the conversions between world and frame
 * coordinates, and a collection that finds frames by position or name. Converting into a frame
 * takes dot products with the axes; converting back sums the scaled axes, which is the exact
 * inverse only while the axes stay orthonormal. The axis setters therefore rebuild the other axes
 * each time. Points and vectors from callers are read through their interfaces, so they need not
 * be this host's own classes.
 */
#include "markups/host/src/host_objects.h"

#include "platform/com/com_guard.h"

namespace ombra {
namespace {

GP_Vector<double> ReadXyz(IKS_Point* p) {
  GP_Vector<double> v;
  p->get_x(&v.x), p->get_y(&v.y), p->get_z(&v.z);
  return v;
}

GP_Vector<double> ReadXyz(IKS_Vector* p) {
  GP_Vector<double> v;
  p->get_x(&v.x), p->get_y(&v.y), p->get_z(&v.z);
  return v;
}

template <class T, class I>
HRESULT MakeXyz(const GP_Vector<double>& v, I** out) {
  if (!out) return E_POINTER;
  ks::ComPtr<T> made = ks::MakeComObject<T>();
  if (!made) return E_OUTOFMEMORY;
  made->set(v.x, v.y, v.z);
  *out = made.Detach();
  return S_OK;
}

// Counts from 1 across all frames made in the process, not for each collection.
int g_nextFrameId = 1;

}  // namespace

HostReferenceFrame::HostReferenceFrame() : id_(g_nextFrameId++) {}

HRESULT HostReferenceFrame::get_id(LONG* out) {
  if (!out) return E_POINTER;
  *out = id_;
  return S_OK;
}

HRESULT HostReferenceFrame::put_UserID(BSTR name) {
  name_ = ks::wstring(ks::BstrView(name));
  return S_OK;
}

HRESULT HostReferenceFrame::get_UserID(BSTR* out) {
  if (!out) return E_POINTER;
  // The name is copied into a new BSTR inside Guarded, since the copying may throw and this is a
  // COM method.
  return ks::Guarded([&] {
    *out = ks::NewBstr(name_);
    return S_OK;
  });
}

HRESULT HostReferenceFrame::get_InScene(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = inScene ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Only world coordinates (a null frame) are taken.
HRESULT HostReferenceFrame::SetOrigin(IKS_Point* point, IKS_ReferenceFrame* frame) {
  if (!point || frame) return E_INVALIDARG;
  const GP_Vector<double> v = ReadXyz(point);
  origin = GP_Point<double>(v.x, v.y, v.z);
  return S_OK;
}

HRESULT HostReferenceFrame::SetXAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) {
  if (!vector || frame) return E_INVALIDARG;
  // The new x axis is kept exactly. On a default frame, (1, 1, 0) gives x (0.71, 0.71, 0), then z
  // (0, 0, 1), then y (-0.71, 0.71, 0).
  xAxis = GP_UnitVector<double>(ReadXyz(vector));
  zAxis = GP_UnitVector<double>(xAxis.Cross(yAxis));
  yAxis = GP_UnitVector<double>(zAxis.Cross(xAxis));
  return S_OK;
}

HRESULT HostReferenceFrame::SetYAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) {
  if (!vector || frame) return E_INVALIDARG;
  // x keeps its direction and the given vector only fixes the xy plane: on a default frame, (1, 1,
  // 0) yields z (0, 0, 1) and y back at (0, 1, 0).
  yAxis = GP_UnitVector<double>(ReadXyz(vector));
  zAxis = GP_UnitVector<double>(xAxis.Cross(yAxis));
  yAxis = GP_UnitVector<double>(zAxis.Cross(xAxis));
  return S_OK;
}

HRESULT HostReferenceFrame::TransformPoint(IKS_Point* p, IKS_Point** out) {
  if (!p) return E_POINTER;
  // With the origin at (5, 0, 0) and world axes, the point (7, 1, 0) becomes (2, 1, 0).
  const GP_Vector<double> d = ReadXyz(p) - GP_Vector<double>(origin.x, origin.y, origin.z);
  return MakeXyz<HostPoint>(GP_Vector<double>(d.Dot(xAxis), d.Dot(yAxis), d.Dot(zAxis)), out);
}

HRESULT HostReferenceFrame::TransformVector(IKS_Vector* v, IKS_Vector** out) {
  if (!v) return E_POINTER;
  // A vector has no position, so the origin plays no part.
  const GP_Vector<double> d = ReadXyz(v);
  return MakeXyz<HostVector>(GP_Vector<double>(d.Dot(xAxis), d.Dot(yAxis), d.Dot(zAxis)), out);
}

HRESULT HostReferenceFrame::AntitransformPoint(IKS_Point* p, IKS_Point** out) {
  if (!p) return E_POINTER;
  const GP_Vector<double> d = ReadXyz(p);
  const GP_Vector<double> w = xAxis * d.x + yAxis * d.y + zAxis * d.z;
  return MakeXyz<HostPoint>(GP_Vector<double>(origin.x + w.x, origin.y + w.y, origin.z + w.z), out);
}

HRESULT HostReferenceFrame::AntitransformVector(IKS_Vector* v, IKS_Vector** out) {
  if (!v) return E_POINTER;
  const GP_Vector<double> d = ReadXyz(v);
  return MakeXyz<HostVector>(xAxis * d.x + yAxis * d.y + zAxis * d.z, out);
}

HRESULT HostReferenceFrames::get_Item(LONG index, IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Positions count from 1, so 0 is refused and the last valid index equals the count.
  if (index < 1 || static_cast<size_t>(index) > frames_.size()) return E_INVALIDARG;
  return frames_[index - 1].CopyTo(out);
}

HRESULT HostReferenceFrames::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  *out = static_cast<LONG>(frames_.size());
  return S_OK;
}

HRESULT HostReferenceFrames::Add(VARIANT item) {
  if (item.vt != VT_DISPATCH || !item.pdispVal) return E_INVALIDARG;
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (FAILED(item.pdispVal->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), frame.PutVoid())) || !frame)
    return E_INVALIDARG;
  frames_.push_back(frame);
  return S_OK;
}

HRESULT HostReferenceFrames::Clear() {
  frames_.clear();
  return S_OK;
}

HRESULT HostReferenceFrames::GetFromUserID(BSTR name, IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const auto& frame : frames_) {
    ks::Bstr user;
    frame->get_UserID(user.Out());
    // The first frame added under a name wins; when none matches, the result is S_OK with a null
    // pointer.
    if (user.View() == ks::BstrView(name)) return frame.CopyTo(out);
  }
  return S_OK;
}

}  // namespace ombra
