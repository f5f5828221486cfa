// KS_NURBSCurve: a rational B-spline trimming curve in a surface's (u, v)
// plane, and a geometry with a line appearance. It keeps the control points
// as given (homogeneous) and divided by their weights (Euclidean), and the
// flags derived at creation: rational when a weight leaves [0.999, 1.001],
// clamped and periodic (closed and clamped) from the knots; the clamped and
// periodic flags, once set, are never cleared.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/geometry_base.h"
#include "import/sdk3d/src/nurbs/nurbs_arrays.h"
#include "platform/com/comobject.h"

class KS_NURBSCurve : public ks::ComObject<KS_NURBSCurve, ks::Dual<IKS_NURBSCurve>, sdk3d::GeometryImpl> {
 public:
  KS_NURBSCurve();

  HRESULT STDMETHODCALLTYPE createCurve(LONG deg, LONG nKnots, LONG nControlPoints, double* knotVec,
                                        _KS_PointStruct* controlPoints, double* weights,
                                        VARIANT_BOOL* outResult) override;
  HRESULT STDMETHODCALLTYPE getCurve(LONG* deg, LONG* nKnots, LONG* nControlPoints, double** knotVec,
                                     _KS_PointStruct** controlPoints, double** weights) override;
  HRESULT STDMETHODCALLTYPE PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPoints) override;
  HRESULT STDMETHODCALLTYPE GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPoints) override;
  HRESULT STDMETHODCALLTYPE GetEuclideanCP(_KS_PointStruct** controlPoints, LONG* nControlPoints) override;
  HRESULT STDMETHODCALLTYPE GetKnots(double** knotVec, LONG* nKnots) override;
  HRESULT STDMETHODCALLTYPE PutKnots(double* knotVec, LONG nKnots) override;
  HRESULT STDMETHODCALLTYPE GetWeights(double** weights, LONG* nControlPoints) override;
  HRESULT STDMETHODCALLTYPE PutWeights(double* weights, LONG nControlPoints) override;
  HRESULT STDMETHODCALLTYPE GetCurveProperties(VARIANT_BOOL* isRational, VARIANT_BOOL* isPeriodic,
                                               VARIANT_BOOL* isClamped) override;
  HRESULT STDMETHODCALLTYPE PutCurveProperties(VARIANT_BOOL isRational, VARIANT_BOOL isPeriodic,
                                               VARIANT_BOOL isClamped) override;
  HRESULT STDMETHODCALLTYPE get_Appearance(IKS_LineAppearance3D** out) override;
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_LineAppearance3D* appearance) override;
  HRESULT STDMETHODCALLTYPE get_Tolerance(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Tolerance(double value) override;

 private:
  LONG pointCount_ = 0;
  LONG knotCount_ = 0;
  LONG degree_ = 0;
  sdk3d::SizedArray knots_;
  sdk3d::SizedArray weights_;
  std::vector<_KS_PointStruct> controlPoints_;
  std::vector<_KS_PointStruct> euclideanPoints_;
  bool isClamped_ = true;
  bool isPeriodic_ = false;
  bool isRational_ = false;
  ks::ComPtr<IKS_LineAppearance3D> appearance_;
  double tolerance_ = 0.0001;
};
