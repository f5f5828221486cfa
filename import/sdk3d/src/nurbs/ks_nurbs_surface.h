// KS_NURBSSurface: the exact surface of a face, a rational tensor-product
// B-spline whose grid is countU rows of countV homogeneous control points
// (point (u, v) at u*countV + v, weights in the same order), with its
// trimming loops (an outer-loop collection that exists from construction;
// none means the whole parameter rectangle). The flags are derived at
// creation: rational (both) when a weight leaves [0.999, 1.001], clamped
// from each knot vector, periodic in V when every row of the grid closes
// and in U when every column does, each within CurveTolerance.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/nurbs/nurbs_arrays.h"
#include "platform/com/comobject.h"

class KS_NURBSSurface : public ks::ComObject<KS_NURBSSurface, ks::Dual<IKS_NURBSSurface>> {
 public:
  KS_NURBSSurface();

  HRESULT STDMETHODCALLTYPE createSurface(LONG degU, LONG degV, LONG nKnotsU, LONG nKnotsV, LONG nControlPointsU,
                                          LONG nControlPointsV, double* knotsU, double* knotsV,
                                          _KS_PointStruct* controlPoints, double* weights,
                                          VARIANT_BOOL* outResult) override;
  HRESULT STDMETHODCALLTYPE getSurface(LONG* degU, LONG* degV, LONG* nKnotsU, LONG* nKnotsV, LONG* nControlPointsU,
                                       LONG* nControlPointsV, double** knotsU, double** knotsV,
                                       _KS_PointStruct** controlPoints, double** weights) override;
  HRESULT STDMETHODCALLTYPE GetTrimmingCurves(IKS_OuterLoops** outerLoops) override;
  HRESULT STDMETHODCALLTYPE SetTrimmingCurves(IKS_OuterLoops* outerLoops) override;
  HRESULT STDMETHODCALLTYPE GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPointsU,
                                             LONG* nControlPointsV) override;
  HRESULT STDMETHODCALLTYPE PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPointsU,
                                             LONG nControlPointsV) override;
  HRESULT STDMETHODCALLTYPE GetUKnots(double** uKnots, LONG* nKnotsU) override;
  HRESULT STDMETHODCALLTYPE PutUKnots(double* uKnots, LONG nKnotsU) override;
  HRESULT STDMETHODCALLTYPE GetVKnots(double** vKnots, LONG* nKnotsV) override;
  HRESULT STDMETHODCALLTYPE PutVKnots(double* vKnots, LONG nKnotsV) override;
  HRESULT STDMETHODCALLTYPE GetWeights(double** weights, LONG* nControlPointsU, LONG* nControlPointsV) override;
  HRESULT STDMETHODCALLTYPE PutWeights(double* weights, LONG nControlPointsU, LONG nControlPointsV) override;
  HRESULT STDMETHODCALLTYPE GetUCurveProperties(VARIANT_BOOL* isURational, VARIANT_BOOL* isUPeriodic,
                                                VARIANT_BOOL* isUClamped) override;
  HRESULT STDMETHODCALLTYPE PutUCurveProperties(VARIANT_BOOL isURational, VARIANT_BOOL isUPeriodic,
                                                VARIANT_BOOL isUClamped) override;
  HRESULT STDMETHODCALLTYPE GetVCurveProperties(VARIANT_BOOL* isVRational, VARIANT_BOOL* isVPeriodic,
                                                VARIANT_BOOL* isVClamped) override;
  HRESULT STDMETHODCALLTYPE PutVCurveProperties(VARIANT_BOOL isVRational, VARIANT_BOOL isVPeriodic,
                                                VARIANT_BOOL isVClamped) override;
  HRESULT STDMETHODCALLTYPE get_isTrimmedSurface(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_CurveTolerance(double* out) override;
  HRESULT STDMETHODCALLTYPE put_CurveTolerance(double value) override;
  HRESULT STDMETHODCALLTYPE get_SurfaceTolerance(double* out) override;
  HRESULT STDMETHODCALLTYPE put_SurfaceTolerance(double value) override;
  HRESULT STDMETHODCALLTYPE get_ParameterTolerance(double* out) override;
  HRESULT STDMETHODCALLTYPE put_ParameterTolerance(double value) override;

 private:
  // One direction's flags.
  struct Direction {
    bool periodic = false, clamped = true, rational = false;
    HRESULT Get(VARIANT_BOOL* rational, VARIANT_BOOL* periodic, VARIANT_BOOL* clamped) const;
    void Put(VARIANT_BOOL rational, VARIANT_BOOL periodic, VARIANT_BOOL clamped);
  };

  size_t GridSize() const { return sdk3d::CountOf(int64_t{pointCountU_} * pointCountV_); }
  void DerivePeriodic();
  void DeriveRational();

  LONG knotCountU_ = 0, knotCountV_ = 0;
  LONG degreeU_ = 0, degreeV_ = 0;
  LONG pointCountU_ = 0, pointCountV_ = 0;
  sdk3d::SizedArray knotsU_, knotsV_;
  std::vector<_KS_PointStruct> controlPoints_;
  sdk3d::SizedArray weights_;
  ks::ComPtr<IKS_OuterLoops> trimmingLoops_;
  Direction u_, v_;
  bool isTrimmed_ = false;
  double curveTolerance_ = 0.0001;
  double surfaceTolerance_ = 0.0001;
  double parameterTolerance_ = 1e-6;
};
