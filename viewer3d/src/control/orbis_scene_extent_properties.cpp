// The read-only SceneExtent and SceneCenter properties: the size and the
// centre per axis of the scene box the last extents update used.
#include "viewer3d/src/control/orbis.h"

namespace {

HRESULT ReadAxis(const double (&values)[3], int axis, double* value) {
  if (!value) return E_POINTER;
  *value = values[axis];
  return S_OK;
}

}  // namespace

HRESULT Orbis::get_SceneExtentX(double* value) { return ReadAxis(sceneExtents_, 0, value); }
HRESULT Orbis::get_SceneExtentY(double* value) { return ReadAxis(sceneExtents_, 1, value); }
HRESULT Orbis::get_SceneExtentZ(double* value) { return ReadAxis(sceneExtents_, 2, value); }
HRESULT Orbis::get_SceneCenterX(double* value) { return ReadAxis(sceneCenter_, 0, value); }
HRESULT Orbis::get_SceneCenterY(double* value) { return ReadAxis(sceneCenter_, 1, value); }
HRESULT Orbis::get_SceneCenterZ(double* value) { return ReadAxis(sceneCenter_, 2, value); }
