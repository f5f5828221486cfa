// IKSResultTotalsPrivate: the module's own KSResult objects answer it so that
// a parent sums its nested results' size totals in 64 bits; the public
// SizeModelIn/SizeModelOut are 32-bit and saturate. Other IKSResult
// implementations in a list are summed through their public getters.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"

struct IKSResultTotalsPrivate : IUnknown {
  // Own sizes plus those of every nested result, recursively.
  virtual HRESULT STDMETHODCALLTYPE GetTotalSizes(LONGLONG* sizeIn, LONGLONG* sizeOut) = 0;

 protected:
  ~IKSResultTotalsPrivate() = default;
};
KS_DECLARE_IID(IKSResultTotalsPrivate, "{666DB660-BE7E-489C-A3BC-E197787A649E}");
