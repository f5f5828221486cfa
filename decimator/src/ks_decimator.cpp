/*
 * Connects the mesh model and the simplifier to the COM interface. SetTriangleData fills the one
 * model the object holds, Decimate2 shrinks it in place and turns the remainder into strip arrays,
 * and Reset empties it.
 */
#include "decimator/src/ks_decimator.h"

#include "decimator/src/qem_simplifier.h"
#include "decimator/src/strip_output.h"
#include "platform/com/com_guard.h"

namespace polythin {

HRESULT KSDecimator::SetTriangleData(float* pointsArray, ULONG numOfPts, ULONG* verteces, ULONG numOfVtx) {
  return ks::Guarded([&] {
    model_.Load(pointsArray, numOfPts, verteces, numOfVtx);
    return S_OK;
  });
}

HRESULT KSDecimator::Decimate2(int targetNumOfTri, float** points, ULONG* numberOFPoints, float** normals,
                               ULONG* numberOfStrips, ULONG** numberStripsLength, ULONG** stripData) {
  if (!points || !numberOFPoints || !normals || !numberOfStrips || !numberStripsLength || !stripData) return E_POINTER;
  *points = nullptr, *normals = nullptr;
  *numberOFPoints = 0, *numberOfStrips = 0;
  *numberStripsLength = nullptr, *stripData = nullptr;
  return ks::Guarded([&] {
    {
      // The inner scope frees the simplifier's working arrays before the strips are built. It also
      // ends the simplifier before compaction renumbers the points and corners its tables refer
      // to.
      QemSimplifier simplifier(model_);
      // A negative target, read as unsigned, is above any count: nothing goes.
      simplifier.ReduceTo(static_cast<uint32_t>(targetNumOfTri));
    }
    model_.DropIsolatedAndCompact();
    KSDecimatorAnswer out;
    const HRESULT hr = BuildStripArrays(model_, out);
    // On a failed result the outputs keep the nulls and zeros set above.
    if (SUCCEEDED(hr)) out.Release(points, numberOFPoints, normals, numberOfStrips, numberStripsLength, stripData);
    return hr;
  });
}

HRESULT KSDecimator::Reset() {
  model_.Clear();
  return S_OK;
}

}  // namespace polythin
