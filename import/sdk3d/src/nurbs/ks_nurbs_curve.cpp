/*
 * Stores the definition of one NURBS curve and hands copies back through COM out-parameters.
 * createCurve sizes the knot and weight arrays, records the counts, then fills the point lists and
 * derives the flags. The getters report those recorded counts, not the current lengths of the
 * lists. The Put methods change stored data only, so neither the counts nor the flags follow from
 * them.
 */
#include "import/sdk3d/src/nurbs/ks_nurbs_curve.h"

#include <cmath>

#include "import/sdk3d/src/values/ks_line_appearance3d.h"
#include "platform/com/com_guard.h"

namespace {

// Used only for the closed test in createCurve. It is separate from tolerance_, so put_Tolerance
// does not influence whether a curve counts as periodic.
constexpr double kClosedTolerance = 0.0001;

// Compares axis by axis, limit included, not by distance: with tol 0.0001, points 0.00009 apart on
// all three axes coincide although they are about 0.000156 apart.
bool Coincide(const _KS_PointStruct& a, const _KS_PointStruct& b, double tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

// VARIANT_TRUE is -1, so a plain bool converted to 1 would fail comparisons such as those in
// PutCurveProperties.
VARIANT_BOOL Bool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

// Starts with a default line appearance, so get_Appearance has an object to return before any put.
KS_NURBSCurve::KS_NURBSCurve() : appearance_(ks::MakeComObject<KS_LineAppearance3D>().Get()) {}

HRESULT KS_NURBSCurve::createCurve(LONG deg, LONG nKnots, LONG nControlPoints, double* knotVec,
                                   _KS_PointStruct* controlPoints, double* weights, VARIANT_BOOL* outResult) {
  return ks::Guarded([&] {
    weights_.Allocate(sdk3d::CountOf(nControlPoints));
    knots_.Allocate(sdk3d::CountOf(nKnots));
    degree_ = deg;
    knotCount_ = nKnots;
    pointCount_ = nControlPoints;
    // A clamped or unclamped B-spline needs degree + points + 1 knots: degree 3 with 4 points
    // takes 8. Widening to 64 bits keeps the sum from overflowing LONG. A mismatch still returns
    // S_OK and leaves outResult unwritten, so callers should initialise it and test it, not the
    // HRESULT.
    if (int64_t{nKnots} != int64_t{deg} + nControlPoints + 1 || deg < 0 || nControlPoints < 0) return S_OK;
    const size_t n = sdk3d::CountOf(nControlPoints);
    if ((n > 0 && (!controlPoints || !weights)) || (nKnots > 0 && !knotVec)) return E_POINTER;
    // A second creation appends its points; the weights keep the first size.
    std::vector<double> given(weights, weights + n);
    for (size_t i = 0; i < n; ++i) {
      const _KS_PointStruct& p = controlPoints[i];
      const double w = given[i];
      controlPoints_.push_back(p);
      // Divides out the weight: (2, 4, 0) with weight 2 becomes (1, 2, 0). Both lists grow in step
      // here, so equal indexes mean the same point.
      euclideanPoints_.push_back({p.x / w, p.y / w, p.z / w});
    }
    weights_.Write(given.data(), n);
    knots_.Write(knotVec, sdk3d::CountOf(nKnots));
    // Assigned afresh by each successful creation, unlike the two flags below, which are only ever
    // raised.
    isRational_ = std::any_of(given.begin(), given.end(), sdk3d::IsRationalWeight);
    const std::vector<double> k(knotVec, knotVec + sdk3d::CountOf(nKnots));
    const bool clamped = sdk3d::PassesClampedTest(k, deg);
    // A clamped curve starts and ends on its end control points, so comparing those two tells
    // whether it closes. Testing n first keeps n - 1 from wrapping round for an empty curve.
    if (clamped && n > 0 && Coincide(controlPoints[0], controlPoints[n - 1], kClosedTolerance)) isPeriodic_ = true;
    if (clamped) isClamped_ = true;
    if (outResult) *outResult = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_NURBSCurve::getCurve(LONG* deg, LONG* nKnots, LONG* nControlPoints, double** knotVec,
                                _KS_PointStruct** controlPoints, double** weights) {
  if (!deg || !nKnots || !nControlPoints || !knotVec || !controlPoints || !weights) return E_POINTER;
  *knotVec = nullptr;
  *controlPoints = nullptr;
  *weights = nullptr;
  *deg = degree_;
  *nKnots = knotCount_;
  *nControlPoints = pointCount_;
  // The three array outputs were nulled above, so when one step fails and the rest are skipped,
  // the cleanup sees null for those not reached.
  HRESULT hr = sdk3d::HandOut(knots_.values(), sdk3d::CountOf(knotCount_), knotVec);
  if (SUCCEEDED(hr)) hr = sdk3d::HandOut(controlPoints_, sdk3d::CountOf(pointCount_), controlPoints);
  if (SUCCEEDED(hr)) hr = sdk3d::HandOut(weights_.values(), sdk3d::CountOf(pointCount_), weights);
  return sdk3d::FreeAllOnFailure(hr, knotVec, controlPoints, weights);
}

HRESULT KS_NURBSCurve::PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPoints) {
  const size_t n = sdk3d::CountOf(nControlPoints);
  if (n > 0 && !controlPoints) return E_POINTER;
  return ks::Guarded([&] {
    // Appends to what is stored and leaves pointCount_ and the Euclidean list as they were.
    // Growing the vector can throw, hence the guard.
    controlPoints_.insert(controlPoints_.end(), controlPoints, controlPoints + n);
    return S_OK;
  });
}

HRESULT KS_NURBSCurve::GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPoints) {
  if (!nControlPoints) return E_POINTER;
  *nControlPoints = pointCount_;
  return sdk3d::HandOut(controlPoints_, sdk3d::CountOf(pointCount_), controlPoints);
}

HRESULT KS_NURBSCurve::GetEuclideanCP(_KS_PointStruct** controlPoints, LONG* nControlPoints) {
  if (!nControlPoints) return E_POINTER;
  *nControlPoints = pointCount_;
  return sdk3d::HandOut(euclideanPoints_, sdk3d::CountOf(pointCount_), controlPoints);
}

HRESULT KS_NURBSCurve::GetKnots(double** knotVec, LONG* nKnots) {
  if (!nKnots) return E_POINTER;
  *nKnots = knotCount_;
  return sdk3d::HandOut(knots_.values(), sdk3d::CountOf(knotCount_), knotVec);
}

HRESULT KS_NURBSCurve::PutKnots(double* knotVec, LONG nKnots) {
  return ks::Guarded([&] {
    // knotCount_ and isClamped_ keep the values they had before the write.
    knots_.Write(knotVec, sdk3d::CountOf(nKnots));
    return S_OK;
  });
}

HRESULT KS_NURBSCurve::GetWeights(double** weights, LONG* nControlPoints) {
  if (!nControlPoints) return E_POINTER;
  *nControlPoints = pointCount_;
  return sdk3d::HandOut(weights_.values(), sdk3d::CountOf(pointCount_), weights);
}

HRESULT KS_NURBSCurve::PutWeights(double* weights, LONG nControlPoints) {
  return ks::Guarded([&] {
    weights_.Write(weights, sdk3d::CountOf(nControlPoints));
    return S_OK;
  });
}

HRESULT KS_NURBSCurve::GetCurveProperties(VARIANT_BOOL* isRational, VARIANT_BOOL* isPeriodic,
                                          VARIANT_BOOL* isClamped) {
  if (!isRational || !isPeriodic || !isClamped) return E_POINTER;
  *isRational = Bool(isRational_);
  *isPeriodic = Bool(isPeriodic_);
  *isClamped = Bool(isClamped_);
  return S_OK;
}

HRESULT KS_NURBSCurve::PutCurveProperties(VARIANT_BOOL isRational, VARIANT_BOOL isPeriodic, VARIANT_BOOL isClamped) {
  // Only an exact VARIANT_TRUE acts, and it can only raise a flag: VARIANT_FALSE, or a value of 1,
  // leaves the flag unchanged.
  if (isRational == VARIANT_TRUE) isRational_ = true;
  if (isPeriodic == VARIANT_TRUE) isPeriodic_ = true;
  if (isClamped == VARIANT_TRUE) isClamped_ = true;
  return S_OK;
}

HRESULT KS_NURBSCurve::get_Appearance(IKS_LineAppearance3D** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return appearance_ ? appearance_.CopyTo(out) : S_OK;
}

HRESULT KS_NURBSCurve::put_Appearance(IKS_LineAppearance3D* appearance) {
  // Null is ignored and reported as success, so the current appearance stays in place.
  if (appearance) appearance_ = appearance;
  return S_OK;
}

HRESULT KS_NURBSCurve::get_Tolerance(double* out) {
  if (!out) return E_POINTER;
  *out = tolerance_;
  return S_OK;
}

HRESULT KS_NURBSCurve::put_Tolerance(double value) {
  tolerance_ = value;
  return S_OK;
}
