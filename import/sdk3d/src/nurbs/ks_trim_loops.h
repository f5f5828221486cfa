// The trimming loops of a NURBS surface and their collections: an outer
// loop (KS_OuterLoop) is a chain of curves with its inner loops (holes,
// KS_InnerLoop), each a chain of its own. isContinuous checks the loop's
// own chain: each curve's last Euclidean control point meets the next
// curve's first, and the last curve's meets the first curve's, each within
// the earlier curve's Tolerance (a single curve must close on itself; an
// empty loop is continuous). None of these classes can be aggregated.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/structure/collection_base.h"
#include "platform/com/comobject.h"

class KS_NURBSCurves
    : public ks::ComObject<KS_NURBSCurves, sdk3d::CollectionImpl<IKS_NURBSCurves, IKS_NURBSCurve, IEnumNURBSCurve>> {};

class KS_InnerLoops
    : public ks::ComObject<KS_InnerLoops, sdk3d::CollectionImpl<IKS_InnerLoops, IKS_InnerLoop, IEnumInnerLoop>> {};

class KS_OuterLoops
    : public ks::ComObject<KS_OuterLoops, sdk3d::CollectionImpl<IKS_OuterLoops, IKS_OuterLoop, IEnumOuterLoop>> {};

namespace sdk3d {
// Whether the chain of curves closes (null: an empty chain).
VARIANT_BOOL ChainIsContinuous(IKS_NURBSCurves* curves);
}  // namespace sdk3d

class KS_InnerLoop : public ks::ComObject<KS_InnerLoop, ks::Dual<IKS_InnerLoop>> {
 public:
  KS_InnerLoop();
  HRESULT STDMETHODCALLTYPE get_InnerLoopCurves(IKS_NURBSCurves** out) override;
  HRESULT STDMETHODCALLTYPE put_InnerLoopCurves(IKS_NURBSCurves* curves) override;
  HRESULT STDMETHODCALLTYPE isContinuous(VARIANT_BOOL* out) override;

 private:
  ks::ComPtr<IKS_NURBSCurves> curves_;
};

class KS_OuterLoop : public ks::ComObject<KS_OuterLoop, ks::Dual<IKS_OuterLoop>> {
 public:
  KS_OuterLoop();
  HRESULT STDMETHODCALLTYPE get_OuterLoopCurves(IKS_NURBSCurves** out) override;
  HRESULT STDMETHODCALLTYPE put_OuterLoopCurves(IKS_NURBSCurves* curves) override;
  HRESULT STDMETHODCALLTYPE get_InnerLoops(IKS_InnerLoops** out) override;
  HRESULT STDMETHODCALLTYPE put_InnerLoops(IKS_InnerLoops* loops) override;
  HRESULT STDMETHODCALLTYPE isContinuous(VARIANT_BOOL* out) override;

 private:
  ks::ComPtr<IKS_NURBSCurves> curves_;
  ks::ComPtr<IKS_InnerLoops> innerLoops_;
};
