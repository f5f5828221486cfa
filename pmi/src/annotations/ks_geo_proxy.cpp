/*
 * Stores a saved identity (GUID string and element id) beside a live geometry or renderable
 * object. The two halves are independent: setting or releasing the live object leaves the identity
 * as it was.
 */
#include "pmi/src/annotations/ks_geo_proxy.h"

#include "platform/com/com_guard.h"

namespace pmi {
namespace {

// The IUnknown of a held object, with a reference; null when none.
HRESULT HandOutUnknown(IUnknown* held, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Asking for IUnknown yields the object's COM identity, so callers can compare the pointers. An
  // empty slot is no error: S_OK with null.
  return held ? held->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out)) : S_OK;
}

}  // namespace

HRESULT KS_GeoProxy::get_KS_Geometry(IUnknown** out) { return HandOutUnknown(geometry_.Get(), out); }

HRESULT KS_GeoProxy::put_KS_Geometry(IUnknown* geometry) {
  geometry_.Reset();
  if (!geometry) return S_OK;  // the renderable stays
  // The result is not checked: an object without IKS_Geometry leaves geometry_ null, and the
  // renderable is dropped all the same.
  geometry->QueryInterface(ks::IidOf<IKS_Geometry>(), geometry_.PutVoid());
  renderable_.Reset();
  return S_OK;
}

HRESULT KS_GeoProxy::GetSGGeometryID(BSTR* partInstanceGuid, LONG* basicElemId) {
  if (!partInstanceGuid || !basicElemId) return E_POINTER;
  *partInstanceGuid = nullptr;
  return ks::Guarded([&] {
    *partInstanceGuid = partInstanceGuid_.IsNull() ? nullptr : ks::NewBstr(partInstanceGuid_.View());
    *basicElemId = elementId_;
    return S_OK;
  });
}

HRESULT KS_GeoProxy::PutSGGeometryID(BSTR partInstanceGuid, LONG basicElemId) {
  return ks::Guarded([&] {
    // A null GUID is kept as null, distinct from an empty string, and GetSGGeometryID hands it
    // back as null.
    partInstanceGuid_ = partInstanceGuid ? ks::Bstr::Attach(ks::NewBstr(ks::BstrView(partInstanceGuid))) : ks::Bstr();
    elementId_ = basicElemId;
    return S_OK;
  });
}

HRESULT KS_GeoProxy::ReleaseGeometry() {
  geometry_.Reset();
  renderable_.Reset();
  return S_OK;
}

HRESULT KS_GeoProxy::get_KS_Renderable(IUnknown** out) { return HandOutUnknown(renderable_.Get(), out); }

HRESULT KS_GeoProxy::put_KS_Renderable(IUnknown* renderable) {
  renderable_.Reset();
  if (!renderable) return S_OK;  // the geometry stays
  renderable->QueryInterface(ks::IidOf<IKS_Renderable>(), renderable_.PutVoid());
  geometry_.Reset();
  return S_OK;
}

}  // namespace pmi
