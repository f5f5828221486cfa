// KSDecimator: the mesh decimator COM class ("Reducer Class") behind
// IKSDecimator. It holds one model from SetTriangleData until Reset or the
// next data; each Decimate2 reduces that model further (quadric-error edge
// contraction, see qem_simplifier.h) and answers its triangles as strips.
//
// Caller errors have defined outcomes: partial groups of three are ignored;
// triangles naming a point past the end, a non-finite point or one point
// twice are skipped; Decimate2 without data answers S_OK with every output
// null or 0; a failed allocation answers E_OUTOFMEMORY with every output
// null or 0 (and, in SetTriangleData, an empty model).
#pragma once

#include "decimator/src/mesh_model.h"
#include "kernel/iks_decimator.h"
#include "platform/com/comobject.h"

namespace polythin {

class KSDecimator : public ks::ComObject<KSDecimator, IKSDecimator> {
 public:
  HRESULT STDMETHODCALLTYPE SetTriangleData(float* pointsArray, ULONG numOfPts, ULONG* verteces,
                                            ULONG numOfVtx) override;
  HRESULT STDMETHODCALLTYPE Decimate2(int targetNumOfTri, float** points, ULONG* numberOFPoints, float** normals,
                                      ULONG* numberOfStrips, ULONG** numberStripsLength, ULONG** stripData) override;
  HRESULT STDMETHODCALLTYPE Reset() override;

 private:
  MeshModel model_;
};

}  // namespace polythin
