/*
 * Holds the outer and inner trimming loops of a surface and tests whether the curves of a loop
 * join up. Both loop types pass their curve collection to ChainIsContinuous, which reads the end
 * points of each curve and compares neighbours in collection order.
 */
#include "import/sdk3d/src/nurbs/ks_trim_loops.h"

#include <cmath>

#include "platform/com/taskmem.h"

namespace {

struct Ends {
  _KS_PointStruct first{}, last{};
  double tolerance = 0;
};

// The first and last Euclidean control points of a curve and its tolerance;
// false when the curve has no points.
bool EndsOf(IKS_NURBSCurve& curve, Ends& ends) {
  _KS_PointStruct* points = nullptr;
  LONG n = 0;
  // Euclidean points are needed because homogeneous ones include the weight: (1, 0, 0) would be
  // stored as (2, 0, 0) under weight 2 and seem not to meet its neighbour.
  if (FAILED(curve.GetEuclideanCP(&points, &n)) || !points) return false;
  const bool ok = n > 0;
  if (ok) {
    ends.first = points[0];
    ends.last = points[n - 1];
  }
  // The array belongs to this caller, so it is freed once both ends are copied, also when the
  // count is zero.
  CoTaskMemFree(points);
  curve.get_Tolerance(&ends.tolerance);
  return ok;
}

bool Meet(const _KS_PointStruct& a, const _KS_PointStruct& b, double tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

}  // namespace

namespace sdk3d {

VARIANT_BOOL ChainIsContinuous(IKS_NURBSCurves* curves) {
  LONG n = 0;
  // A missing or empty collection counts as continuous, as does one whose count cannot be read.
  if (!curves || FAILED(curves->get_Count(&n)) || n == 0) return VARIANT_TRUE;
  std::vector<Ends> ends(static_cast<size_t>(n));
  for (LONG i = 0; i < n; ++i) {
    IKS_NURBSCurve* c = nullptr;  // Item adds no reference: hold one while in use
    // The collection is indexed from 1, while ends is indexed from 0.
    if (FAILED(curves->get_Item(i + 1, &c)) || !c) return VARIANT_FALSE;
    ks::ComPtr<IKS_NURBSCurve> held(c);
    if (!EndsOf(*held, ends[i])) return VARIANT_FALSE;
  }
  // A lone curve has no neighbour, so it must close on itself.
  if (n == 1) return Meet(ends[0].first, ends[0].last, ends[0].tolerance) ? VARIANT_TRUE : VARIANT_FALSE;
  // Direction matters: each curve must end where the next begins, within the earlier curve's
  // tolerance. Three curves give the joints 0-1 and 1-2 here, and the return below checks 2 back
  // to 0.
  for (size_t k = 0; k + 1 < ends.size(); ++k) {
    if (!Meet(ends[k].last, ends[k + 1].first, ends[k].tolerance)) return VARIANT_FALSE;
  }
  return Meet(ends.front().first, ends.back().last, ends.front().tolerance) ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace sdk3d

KS_InnerLoop::KS_InnerLoop() : curves_(ks::MakeComObject<KS_NURBSCurves>().Get()) {}

HRESULT KS_InnerLoop::get_InnerLoopCurves(IKS_NURBSCurves** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return curves_ ? curves_.CopyTo(out) : S_OK;
}

HRESULT KS_InnerLoop::put_InnerLoopCurves(IKS_NURBSCurves* curves) {
  // Null is accepted and drops the curves; the getter then returns null with S_OK and isContinuous
  // reports true.
  curves_ = curves;
  return S_OK;
}

HRESULT KS_InnerLoop::isContinuous(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = sdk3d::ChainIsContinuous(curves_.Get());
  return S_OK;
}

KS_OuterLoop::KS_OuterLoop()
    : curves_(ks::MakeComObject<KS_NURBSCurves>().Get()), innerLoops_(ks::MakeComObject<KS_InnerLoops>().Get()) {}

HRESULT KS_OuterLoop::get_OuterLoopCurves(IKS_NURBSCurves** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return curves_ ? curves_.CopyTo(out) : S_OK;
}

HRESULT KS_OuterLoop::put_OuterLoopCurves(IKS_NURBSCurves* curves) {
  curves_ = curves;
  return S_OK;
}

HRESULT KS_OuterLoop::get_InnerLoops(IKS_InnerLoops** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return innerLoops_ ? innerLoops_.CopyTo(out) : S_OK;
}

HRESULT KS_OuterLoop::put_InnerLoops(IKS_InnerLoops* loops) {
  // Unlike the curves, the inner loops cannot be removed with null; the call succeeds and keeps
  // them.
  if (loops) innerLoops_ = loops;
  return S_OK;
}

HRESULT KS_OuterLoop::isContinuous(VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = sdk3d::ChainIsContinuous(curves_.Get());
  return S_OK;
}
