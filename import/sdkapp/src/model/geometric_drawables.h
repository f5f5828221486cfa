// The geometric drawables: arc, ellipse, polyline, polygon and composite.
// Geometry is kept in double drawing coordinates (y up); each reports a
// bounding box and draws itself into a layer's metafile generator.
#pragma once

#include <vector>

#include "import/sdkapp/src/model/drawable_base.h"
#include "platform/base/critsec.h"

namespace sdkapp {

class KS_Arc2D : public DrawableBase<KS_Arc2D, IKS_Arc2D> {
 public:
  // The box of the two end points, widened to origin +/- radius at each of
  // the angles 0, 90, 180 and 270 degrees the arc passes (counter-clockwise
  // from the start point to the end point).
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  // Needs IKS_LineAppearance.
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance* appearance) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_Radius(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Radius(double r) override;
  HRESULT STDMETHODCALLTYPE get_StartPoint(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_StartPoint(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_EndPoint(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_EndPoint(_KS_PointStruct p) override;

 private:
  _KS_PointStruct origin_{}, start_{}, end_{};
  double radius_ = 0;
};

class KS_Ellipse2D : public DrawableBase<KS_Ellipse2D, IKS_Ellipse2D> {
 public:
  HRESULT FinalConstruct();
  // The square of the larger radius about the origin.
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_MajorRadius(double* out) override;
  HRESULT STDMETHODCALLTYPE put_MajorRadius(double r) override;
  HRESULT STDMETHODCALLTYPE get_MinorRadius(double* out) override;
  HRESULT STDMETHODCALLTYPE put_MinorRadius(double r) override;
  HRESULT STDMETHODCALLTYPE get_MajorAxisAngle(double* out) override;
  HRESULT STDMETHODCALLTYPE put_MajorAxisAngle(double a) override;
  HRESULT STDMETHODCALLTYPE get_StartPoint(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_StartPoint(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_EndPoint(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_EndPoint(_KS_PointStruct p) override;

 private:
  _KS_PointStruct origin_{}, start_{}, end_{};
  double major_ = 0, minor_ = 0, angle_ = 0;
};

class KS_Polyline2D : public DrawableBase<KS_Polyline2D, IKS_Polyline2D> {
 public:
  HRESULT FinalConstruct();
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  // Nothing below two points; two points draw as one line.
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE Add(_KS_PointStruct point) override;
  HRESULT STDMETHODCALLTYPE AddPoints(_KS_PointStruct* points, int Count) override;
  HRESULT STDMETHODCALLTYPE getPoint(int index, _KS_PointStruct* point) override;
  HRESULT STDMETHODCALLTYPE getPoints(_KS_PointStruct** points, int Count) override;
  HRESULT STDMETHODCALLTYPE get_Count(int* out) override;

 private:
  std::vector<_KS_PointStruct> points_;
};

// Its points can be paged out to the page's cache file (three doubles a
// point, the count kept in memory) and are read back when next needed.
class KS_Polygon2D : public DrawableBase<KS_Polygon2D, IKS_Polygon2D> {
 public:
  KS_Polygon2D();
  ~KS_Polygon2D() override;
  HRESULT FinalConstruct();
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE SetPoints(_KS_PointStruct* points, int Count) override;
  HRESULT STDMETHODCALLTYPE getPoints(_KS_PointStruct** points, int* Count) override;

  // The memory wait of SetPoints: above this load it waits, in steps, until
  // the load is at most kResumeLoad or kMaxWaitMs have passed.
  static constexpr DWORD kWaitLoad = 90;
  static constexpr DWORD kResumeLoad = 70;
  static constexpr DWORD kWaitStepMs = 2000;
  static constexpr DWORD kMaxWaitMs = 240000;

  bool PagedOut();

 private:
  // With the lock held: the points in memory again, false when they cannot be.
  bool EnsurePoints();

  CRITICAL_SECTION lock_;
  std::vector<_KS_PointStruct> points_;
  size_t count_ = 0;  // kept while the points are paged out
  bool pagedOut_ = false;
  std::u16string cacheFile_;
  uint32_t offset_ = 0;
};

class KS_Composite : public DrawableBase<KS_Composite, IKS_Composite> {
 public:
  HRESULT FinalConstruct();
  // The union of the members' boxes; (1e10, 1e10, -1e10, -1e10) without any.
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  // The members' outlines become one path, stroked and filled with the
  // composite's own appearance.
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;
  HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) override;

 private:
  ks::ComPtr<IKS_Drawables> members_;
};

}  // namespace sdkapp
