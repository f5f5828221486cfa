/*
 * Holds a NURBS surface as a flat grid of control points and weights, with one knot vector and one
 * set of flags per parametric direction. createSurface records the sizes, stores the data and then
 * derives the flags from it; the getters hand out copies sized by the recorded counts. Later Put
 * calls leave those counts alone, and only PutWeights derives a flag again. Trimming loops are
 * held as a separate collection that can be replaced at any time.
 */
#include "import/sdk3d/src/nurbs/ks_nurbs_surface.h"

#include <cmath>

#include "import/sdk3d/src/nurbs/ks_trim_loops.h"
#include "platform/com/com_guard.h"

namespace {

// Yields the -1 that COM uses for true, which is also the only value Direction::Put accepts as
// true.
VARIANT_BOOL SurfaceBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// Each axis is tested separately and a difference equal to tol still passes, so the accepted
// region is a cube, not a sphere.
bool SurfacePointsCoincide(const _KS_PointStruct& a, const _KS_PointStruct& b, double tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

}  // namespace

// Creates an empty loop collection up front, so a caller can fetch it and fill it without setting
// one first.
KS_NURBSSurface::KS_NURBSSurface() : trimmingLoops_(ks::MakeComObject<KS_OuterLoops>().Get()) {}

// All three pointers are checked before any is written, so a failed call leaves the caller's
// variables untouched.
HRESULT KS_NURBSSurface::Direction::Get(VARIANT_BOOL* r, VARIANT_BOOL* p, VARIANT_BOOL* c) const {
  if (!r || !p || !c) return E_POINTER;
  *r = SurfaceBool(rational);
  *p = SurfaceBool(periodic);
  *c = SurfaceBool(clamped);
  return S_OK;
}

// Flags can be raised but not lowered here; passing VARIANT_FALSE means "leave as is". Only the
// derivations in createSurface and PutWeights can set one back to false.
void KS_NURBSSurface::Direction::Put(VARIANT_BOOL r, VARIANT_BOOL p, VARIANT_BOOL c) {
  if (r == VARIANT_TRUE) rational = true;
  if (p == VARIANT_TRUE) periodic = true;
  if (c == VARIANT_TRUE) clamped = true;
}

HRESULT KS_NURBSSurface::createSurface(LONG degU, LONG degV, LONG nKnotsU, LONG nKnotsV, LONG nControlPointsU,
                                       LONG nControlPointsV, double* knotsU, double* knotsV,
                                       _KS_PointStruct* controlPoints, double* weights, VARIANT_BOOL* outResult) {
  return ks::Guarded([&] {
    // The product is taken in 64 bits because two valid LONG counts can exceed LONG: 70000 x 70000
    // is 4,900,000,000.
    const size_t grid = sdk3d::CountOf(int64_t{nControlPointsU} * nControlPointsV);
    weights_.Allocate(grid);
    knotsU_.Allocate(sdk3d::CountOf(nKnotsU));
    knotsV_.Allocate(sdk3d::CountOf(nKnotsV));
    degreeU_ = degU;
    degreeV_ = degV;
    knotCountU_ = nKnotsU;
    knotCountV_ = nKnotsV;
    pointCountU_ = nControlPointsU;
    pointCountV_ = nControlPointsV;
    // Each direction must satisfy knots = degree + points + 1 by itself: a bicubic 4 x 5 grid
    // needs 8 U knots and 9 V knots. A mismatch or a negative value returns S_OK without writing
    // outResult, so success shows only in outResult.
    if (int64_t{nKnotsU} != int64_t{degU} + nControlPointsU + 1 ||
        int64_t{nKnotsV} != int64_t{degV} + nControlPointsV + 1 || degU < 0 || degV < 0 || nControlPointsU < 0 ||
        nControlPointsV < 0) {
      return S_OK;
    }
    // A null array is accepted only where its count is zero; this must come before the pointer
    // arithmetic below.
    if ((grid > 0 && (!controlPoints || !weights)) || (nKnotsU > 0 && !knotsU) || (nKnotsV > 0 && !knotsV)) {
      return E_POINTER;
    }
    // A second creation appends its points; the arrays keep their first size.
    controlPoints_.insert(controlPoints_.end(), controlPoints, controlPoints + grid);
    weights_.Write(weights, grid);
    knotsU_.Write(knotsU, sdk3d::CountOf(nKnotsU));
    knotsV_.Write(knotsV, sdk3d::CountOf(nKnotsV));
    const std::vector<double> given(weights, weights + grid);
    // One weight grid serves both directions, so the two rational flags are set together.
    u_.rational = v_.rational = std::any_of(given.begin(), given.end(), sdk3d::IsRationalWeight);
    // Must follow the storing of the counts and points, since it reads both from the members. It
    // uses the CurveTolerance in force now, so a different tolerance has to be set before
    // creation.
    DerivePeriodic();
    u_.clamped = sdk3d::PassesClampedTest(std::vector<double>(knotsU, knotsU + sdk3d::CountOf(nKnotsU)), degU);
    v_.clamped = sdk3d::PassesClampedTest(std::vector<double>(knotsV, knotsV + sdk3d::CountOf(nKnotsV)), degV);
    if (outResult) *outResult = VARIANT_TRUE;
    return S_OK;
  });
}

// V closes when every row's first and last points agree, U when every
// column's do; the grid is the first countU x countV stored points.
void KS_NURBSSurface::DerivePeriodic() {
  const size_t rows = sdk3d::CountOf(pointCountU_), cols = sdk3d::CountOf(pointCountV_);
  // Leaves the flags alone when fewer points are stored than the grid needs, which would otherwise
  // make the lookups below run past the end.
  if (controlPoints_.size() < rows * cols) return;
  // Rows are contiguous: with 3 rows of 4 columns, point (2, 1) is at 2 * 4 + 1 = 9.
  auto at = [&](size_t u, size_t v) -> const _KS_PointStruct& { return controlPoints_[u * cols + v]; };
  bool closedV = true, closedU = true;
  // For 3 rows of 4 this compares indexes 0 and 3, 4 and 7, 8 and 11. The cols test stops cols - 1
  // from wrapping on an empty grid. A single column compares each point with itself and so counts
  // as closed.
  for (size_t u = 0; u < rows && cols > 0; ++u) closedV = closedV && SurfacePointsCoincide(at(u, 0), at(u, cols - 1), curveTolerance_);
  // For the same grid this compares 0 with 8, 1 with 9, 2 with 10 and 3 with 11. An empty grid
  // skips both loops and leaves both directions closed.
  for (size_t v = 0; v < cols && rows > 0; ++v) closedU = closedU && SurfacePointsCoincide(at(0, v), at(rows - 1, v), curveTolerance_);
  u_.periodic = closedU;
  v_.periodic = closedV;
}

// Reads the stored weights, not a caller's array, so the result reflects what the array holds
// after a write. It assigns the flags, so they can also go back to false.
void KS_NURBSSurface::DeriveRational() {
  const std::vector<double>& w = weights_.values();
  u_.rational = v_.rational = std::any_of(w.begin(), w.end(), sdk3d::IsRationalWeight);
}

HRESULT KS_NURBSSurface::getSurface(LONG* degU, LONG* degV, LONG* nKnotsU, LONG* nKnotsV, LONG* nControlPointsU,
                                    LONG* nControlPointsV, double** knotsU, double** knotsV,
                                    _KS_PointStruct** controlPoints, double** weights) {
  if (!degU || !degV || !nKnotsU || !nKnotsV || !nControlPointsU || !nControlPointsV || !knotsU || !knotsV ||
      !controlPoints || !weights) {
    return E_POINTER;
  }
  *knotsU = *knotsV = *weights = nullptr;
  *controlPoints = nullptr;
  *degU = degreeU_;
  *degV = degreeV_;
  *nKnotsU = knotCountU_;
  *nKnotsV = knotCountV_;
  *nControlPointsU = pointCountU_;
  *nControlPointsV = pointCountV_;
  // Copies are made in turn and stop at the first failure; outputs not reached are still null from
  // above when the cleanup gets them.
  HRESULT hr = sdk3d::HandOut(knotsU_.values(), sdk3d::CountOf(knotCountU_), knotsU);
  if (SUCCEEDED(hr)) hr = sdk3d::HandOut(knotsV_.values(), sdk3d::CountOf(knotCountV_), knotsV);
  if (SUCCEEDED(hr)) hr = sdk3d::HandOut(controlPoints_, GridSize(), controlPoints);
  if (SUCCEEDED(hr)) hr = sdk3d::HandOut(weights_.values(), GridSize(), weights);
  return sdk3d::FreeAllOnFailure(hr, knotsU, knotsV, controlPoints, weights);
}

HRESULT KS_NURBSSurface::GetTrimmingCurves(IKS_OuterLoops** outerLoops) {
  if (!outerLoops) return E_POINTER;
  *outerLoops = nullptr;
  return trimmingLoops_ ? trimmingLoops_.CopyTo(outerLoops) : S_OK;
}

HRESULT KS_NURBSSurface::SetTrimmingCurves(IKS_OuterLoops* outerLoops) {
  // Null keeps the present loops and does not mark the surface as trimmed.
  if (!outerLoops) return S_OK;
  trimmingLoops_ = outerLoops;
  // Set for any non-null collection, even an empty one. Adding loops to the collection got from
  // GetTrimmingCurves does not set it.
  isTrimmed_ = true;
  return S_OK;
}

HRESULT KS_NURBSSurface::GetControlPoints(_KS_PointStruct** controlPoints, LONG* nControlPointsU,
                                          LONG* nControlPointsV) {
  if (!nControlPointsU || !nControlPointsV) return E_POINTER;
  *nControlPointsU = pointCountU_;
  *nControlPointsV = pointCountV_;
  return sdk3d::HandOut(controlPoints_, GridSize(), controlPoints);
}

HRESULT KS_NURBSSurface::PutControlPoints(_KS_PointStruct* controlPoints, LONG nControlPointsU,
                                          LONG nControlPointsV) {
  const size_t n = sdk3d::CountOf(int64_t{nControlPointsU} * nControlPointsV);
  if (n > 0 && !controlPoints) return E_POINTER;
  return ks::Guarded([&] {
    // Adds after the points already stored; the counts and the periodic flags are not updated.
    controlPoints_.insert(controlPoints_.end(), controlPoints, controlPoints + n);
    return S_OK;
  });
}

HRESULT KS_NURBSSurface::GetUKnots(double** uKnots, LONG* nKnotsU) {
  if (!nKnotsU) return E_POINTER;
  *nKnotsU = knotCountU_;
  return sdk3d::HandOut(knotsU_.values(), sdk3d::CountOf(knotCountU_), uKnots);
}

HRESULT KS_NURBSSurface::PutUKnots(double* uKnots, LONG nKnotsU) {
  return ks::Guarded([&] {
    // The clamped flag for U stays as createSurface or PutUCurveProperties left it; PutVKnots
    // treats V the same way.
    knotsU_.Write(uKnots, sdk3d::CountOf(nKnotsU));
    return S_OK;
  });
}

HRESULT KS_NURBSSurface::GetVKnots(double** vKnots, LONG* nKnotsV) {
  if (!nKnotsV) return E_POINTER;
  *nKnotsV = knotCountV_;
  return sdk3d::HandOut(knotsV_.values(), sdk3d::CountOf(knotCountV_), vKnots);
}

HRESULT KS_NURBSSurface::PutVKnots(double* vKnots, LONG nKnotsV) {
  return ks::Guarded([&] {
    knotsV_.Write(vKnots, sdk3d::CountOf(nKnotsV));
    return S_OK;
  });
}

HRESULT KS_NURBSSurface::GetWeights(double** weights, LONG* nControlPointsU, LONG* nControlPointsV) {
  if (!nControlPointsU || !nControlPointsV) return E_POINTER;
  *nControlPointsU = pointCountU_;
  *nControlPointsV = pointCountV_;
  return sdk3d::HandOut(weights_.values(), GridSize(), weights);
}

HRESULT KS_NURBSSurface::PutWeights(double* weights, LONG nControlPointsU, LONG nControlPointsV) {
  return ks::Guarded([&] {
    weights_.Write(weights, sdk3d::CountOf(int64_t{nControlPointsU} * nControlPointsV));
    // Has to come after the write, because it looks at the stored values. It also overrides a
    // rational flag raised earlier through the Put property methods.
    DeriveRational();
    return S_OK;
  });
}

HRESULT KS_NURBSSurface::GetUCurveProperties(VARIANT_BOOL* r, VARIANT_BOOL* p, VARIANT_BOOL* c) {
  return u_.Get(r, p, c);
}

HRESULT KS_NURBSSurface::PutUCurveProperties(VARIANT_BOOL r, VARIANT_BOOL p, VARIANT_BOOL c) {
  u_.Put(r, p, c);
  return S_OK;
}

HRESULT KS_NURBSSurface::GetVCurveProperties(VARIANT_BOOL* r, VARIANT_BOOL* p, VARIANT_BOOL* c) {
  return v_.Get(r, p, c);
}

HRESULT KS_NURBSSurface::PutVCurveProperties(VARIANT_BOOL r, VARIANT_BOOL p, VARIANT_BOOL c) {
  v_.Put(r, p, c);
  return S_OK;
}

HRESULT KS_NURBSSurface::get_isTrimmedSurface(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = SurfaceBool(isTrimmed_);
  return S_OK;
}

HRESULT KS_NURBSSurface::get_CurveTolerance(double* out) {
  if (!out) return E_POINTER;
  *out = curveTolerance_;
  return S_OK;
}

HRESULT KS_NURBSSurface::put_CurveTolerance(double value) {
  // Takes effect at the next createSurface; periodic flags already derived are not revisited.
  curveTolerance_ = value;
  return S_OK;
}

HRESULT KS_NURBSSurface::get_SurfaceTolerance(double* out) {
  if (!out) return E_POINTER;
  *out = surfaceTolerance_;
  return S_OK;
}

HRESULT KS_NURBSSurface::put_SurfaceTolerance(double value) {
  surfaceTolerance_ = value;
  return S_OK;
}

HRESULT KS_NURBSSurface::get_ParameterTolerance(double* out) {
  if (!out) return E_POINTER;
  *out = parameterTolerance_;
  return S_OK;
}

HRESULT KS_NURBSSurface::put_ParameterTolerance(double value) {
  parameterTolerance_ = value;
  return S_OK;
}
