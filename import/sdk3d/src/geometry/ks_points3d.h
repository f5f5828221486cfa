// KS_Points3D (a geometry of a part) and KS_Points3DLOD (a level of
// detail): a point set kept as floats. Finalize sends a connected point set
// as one point-set element of the kernel part of its part instance; its
// material stays in the model.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/geometry_base.h"
#include "import/sdk3d/src/geometry/ks_polyline3d.h"
#include "import/sdk3d/src/geometry/level_of_detail.h"
#include "import/sdk3d/src/storage/point_storage.h"
#include "platform/com/comobject.h"

namespace sdk3d {

class PointsImpl : public ks::Dual<IKS_Points3D> {
 public:
  HRESULT STDMETHODCALLTYPE AddPoint(double* p) override { return points_.AddPoint(p); }
  HRESULT STDMETHODCALLTYPE GetAllPoints(double** points, ULONG* count) override {
    return points_.GetAllPoints(points, count);
  }

 private:
  PointSetStorage points_;
};

}  // namespace sdk3d

class KS_Points3D : public ks::ComObject<KS_Points3D, sdk3d::PointsImpl, sdk3d::GeometryImpl,
                                         ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;

  // IKS_Set3DSpaceSGPrivate
  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) override;

  int elementId() const { return elementId_; }

 private:
  ks::ComPtr<ISceneGraph3> sceneGraph_;
  int elementId_ = -1;
  int partId_ = -1;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  ks::wstring instanceGuid_;
  bool finalized_ = false;
};

class KS_Points3DLOD : public ks::ComObject<KS_Points3DLOD, sdk3d::PointsImpl, sdk3d::LevelOfDetailImpl> {
 public:
  static constexpr bool kAggregatable = true;
};
