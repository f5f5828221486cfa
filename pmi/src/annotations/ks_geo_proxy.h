// KS_GeoProxy: a PMI object's link to model geometry, a part instance's
// GUID string and a basic element id that survive a save, and at most one
// live object of the 3D importer object model (its IKS_Geometry or its
// IKS_Renderable) that an SDK importer hands over.
//
//   proxy->PutSGGeometryID(ks::Bstr(guid), faceId);
//   proxy->put_KS_Geometry(face);       // drops a held renderable
//
// The getters change nothing: reading a proxy keeps its element id.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"

namespace pmi {

class KS_GeoProxy final : public ks::ComObject<KS_GeoProxy, ks::Dual<IKS_GeoProxy>> {
 public:
  HRESULT STDMETHODCALLTYPE get_KS_Geometry(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE put_KS_Geometry(IUnknown* geometry) override;
  HRESULT STDMETHODCALLTYPE GetSGGeometryID(BSTR* partInstanceGuid, LONG* basicElemId) override;
  HRESULT STDMETHODCALLTYPE PutSGGeometryID(BSTR partInstanceGuid, LONG basicElemId) override;
  HRESULT STDMETHODCALLTYPE ReleaseGeometry() override;
  HRESULT STDMETHODCALLTYPE get_KS_Renderable(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE put_KS_Renderable(IUnknown* renderable) override;

 private:
  ks::ComPtr<IKS_Geometry> geometry_;
  ks::ComPtr<IKS_Renderable> renderable_;
  ks::Bstr partInstanceGuid_;  // null until named
  LONG elementId_ = 0;
};

}  // namespace pmi
