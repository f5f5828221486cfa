// PlvBoundBox2D: the 2D box of every object of the 2D document, in page
// millimetres, with its two faces: IPlvBoundBox2D (viewer2d/
// iplv_bound_box_2d.h), the control's working interface, and
// IKS_BoundingBox2D, the read-only face for scripts and hosts, which divides
// lengths by the owning control's unit multiplier (millimetres per
// environment unit, as a float). The area stays in square millimetres.
//
//   ks::ComPtr<PlvBoundBox2D> box = ks::MakeComObject<PlvBoundBox2D>();
//   VARIANT owner = PlvOwnerVariant(control);
//   box->Init(owner);
//   box->SetMinPoint(0, 0); box->SetMaxPoint(25.4f, 50.8f);
//
// A box read through IKS_BoundingBox2D before Init, or after its control
// is gone, takes the unit as 1 (millimetres).
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/comobject.h"
#include "viewer2d/iplv_bound_box_2d.h"

namespace plover {

class CPlover;

class PlvBoundBox2D final : public ks::ComObject<PlvBoundBox2D, ks::Dual<IKS_BoundingBox2D>, IPlvBoundBox2D> {
 public:
  // IKS_BoundingBox2D
  HRESULT STDMETHODCALLTYPE get_MinX(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MaxX(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MaxY(double* out) override;
  HRESULT STDMETHODCALLTYPE get_MinY(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Height(double* out) override;
  HRESULT STDMETHODCALLTYPE get_Area(double* out) override;
  // Not offered: E_NOTIMPL, nothing written.
  HRESULT STDMETHODCALLTYPE Intersection(IKS_BoundingBox2D* box, IKS_BoundingBox2D** intersect) override;

  // IPlvBoundBox2D
  HRESULT STDMETHODCALLTYPE get_Empty(VARIANT_BOOL* empty) override;
  HRESULT STDMETHODCALLTYPE put_Empty(VARIANT_BOOL empty) override;
  HRESULT STDMETHODCALLTYPE SetMinPoint(float x, float y) override;
  HRESULT STDMETHODCALLTYPE SetMaxPoint(float x, float y) override;
  HRESULT STDMETHODCALLTYPE UnionWith(IPlvBoundBox2D* other) override;
  HRESULT STDMETHODCALLTYPE IntersectWith(IPlvBoundBox2D* other) override;
  HRESULT STDMETHODCALLTYPE GetMinPoint(float* x, float* y) override;
  HRESULT STDMETHODCALLTYPE GetMaxPoint(float* x, float* y) override;
  HRESULT STDMETHODCALLTYPE GetCenterPoint(float* x, float* y) override;
  HRESULT STDMETHODCALLTYPE Contains(float x, float y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Init(VARIANT container) override;

  // The same fields for the control's own code.
  bool IsEmpty() const { return empty_; }
  void Set(float minX, float minY, float maxX, float maxY);
  void Offset(float dx, float dy);
  float MinX() const { return minX_; }
  float MinY() const { return minY_; }
  float MaxX() const { return maxX_; }
  float MaxY() const { return maxY_; }

 private:
  void Recompute() { empty_ = minX_ > maxX_ || minY_ > maxY_; }
  // The control's unit multiplier as a float; 1 without a live control.
  float Unit() const;
  HRESULT Report(double* out, double value) const;

  CPlover* container_ = nullptr;
  bool empty_ = true;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

}  // namespace plover
