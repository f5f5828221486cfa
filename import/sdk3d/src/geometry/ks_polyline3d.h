// KS_Polyline3D (a geometry of a part) and KS_Polyline3DLOD (a level of
// detail): points and a line appearance.
//
// A polyline reaches the kernel through the polyline maker of its kernel
// part (polyline_registry.h): AddDataSG joins the maker and counts the
// polyline as pending once; Finalize hands its points, colour and line
// style to the maker; when the last pending polyline of the scene graph is
// finalized every maker writes its chains (ks_polyline3d.cpp).
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/geometry_base.h"
#include "import/sdk3d/src/geometry/level_of_detail.h"
#include "import/sdk3d/src/storage/point_storage.h"
#include "import/sdk3d/src/values/ks_line_appearance3d.h"
#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

class Qiu_PolyLinesMaker;

namespace sdk3d {

class PolylineImpl : public ks::Dual<IKS_Polyline3D> {
 public:
  PolylineImpl() : appearance_(ks::MakeComObject<KS_LineAppearance3D>().Get()) {}

  HRESULT STDMETHODCALLTYPE get_Appearance(IKS_LineAppearance3D** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return appearance_ ? appearance_.CopyTo(out) : S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_LineAppearance3D* a) override {
    if (a) appearance_ = a;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddPoint(double* p) override { return points_.AddPoint(p); }
  HRESULT STDMETHODCALLTYPE GetAllPoints(double** points, ULONG* count) override {
    return points_.GetAllPoints(points, count);
  }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override { return points_.PageOut(fileName); }

 private:
  ks::ComPtr<IKS_LineAppearance3D> appearance_;
  PolylineStorage points_;
};

// The maker's style code of a LineStyle3D: 5 to 10 move up by one (code 5
// stays free), every other value is kept.
int MakerStyleOf(LONG lineStyle);

}  // namespace sdk3d

class KS_Polyline3D : public ks::ComObject<KS_Polyline3D, sdk3d::PolylineImpl, sdk3d::GeometryImpl,
                                           ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;
  KS_Polyline3D();
  ~KS_Polyline3D() override;

  // IKS_Set3DSpaceSGPrivate
  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  HRESULT STDMETHODCALLTYPE Remove() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) override;

  int partId() const { return partId_; }

 private:
  void AddToMaker(Qiu_PolyLinesMaker* maker);

  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::ComPtr<ISceneGraph2> sceneGraph2_;
  ks::ComPtr<IUnknown> sceneKey_;
  int partId_ = -1;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  ks::wstring instanceGuid_;
  bool added_ = false;
  bool joined_ = false;
  // The scene graph whose pending count holds this polyline, until it is
  // finalized or destroyed.
  ks::ComPtr<IUnknown> pendingIn_;
};

class KS_Polyline3DLOD : public ks::ComObject<KS_Polyline3DLOD, sdk3d::PolylineImpl, sdk3d::LevelOfDetailImpl> {
 public:
  static constexpr bool kAggregatable = true;
};
