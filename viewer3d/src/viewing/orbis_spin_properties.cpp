// The SpinX, SpinY and SpinZ properties: the spin increments about the
// view's horizontal, vertical and viewing axes. A put hands all three to
// the view manipulator and starts the spin timer while any of them turns
// a model, or stops it once all are 0.
#include <cmath>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

namespace {

constexpr DISPID kSpinDispIds[3] = {1012, 1013, 1014};

}  // namespace

HRESULT Orbis::PutSpin(int axis, double value) {
  // A spin by no number would turn the camera into nonsense.
  if (!std::isfinite(value)) return E_INVALIDARG;
  spinIncrements_[axis] = value;
  return ChangeProperty(kSpinDispIds[axis], 0, [this] {
    const double* s = spinIncrements_;
    input_.navigation.SetSpin(s[0], s[1], s[2]);
    const bool any = s[0] != 0.0 || s[1] != 0.0 || s[2] != 0.0;
    // Only a scene that holds a model has anything to turn.
    const bool model = scene_ && scene_->IsCreated() && scene_->GetFirstChild(0) > 0;
    if (!any) KillOwnTimer(orbis3d::kOrbisSpinTimer);
    else if (model) ArmTimer(orbis3d::kOrbisSpinTimer, 1);
  });
}

HRESULT Orbis::get_SpinX(double* value) {
  if (!value) return E_POINTER;
  *value = spinIncrements_[0];
  return S_OK;
}

HRESULT Orbis::get_SpinY(double* value) {
  if (!value) return E_POINTER;
  *value = spinIncrements_[1];
  return S_OK;
}

HRESULT Orbis::get_SpinZ(double* value) {
  if (!value) return E_POINTER;
  *value = spinIncrements_[2];
  return S_OK;
}

HRESULT Orbis::put_SpinX(double value) { return PutSpin(0, value); }
HRESULT Orbis::put_SpinY(double value) { return PutSpin(1, value); }
HRESULT Orbis::put_SpinZ(double value) { return PutSpin(2, value); }
