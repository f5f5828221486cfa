// The protocol every property put of the control follows once it has
// stored its value: the container's sinks may refuse the change, which
// still leaves the value stored; an accepted change is applied, marks the
// control as needing to be saved, is told to the sinks, redrawn and sent
// as a data change.
#include "viewer3d/src/control/orbis.h"

HRESULT Orbis::ChangeProperty(DISPID id, int extentFlags, const std::function<void()>& apply) {
  // Before the initialisation the stored value is all there is; the
  // start-up applies what it needs of it.
  if (!IsInitialized()) return S_OK;
  if (!EventsFrozen() && !FirePropertyRequestEdit(id)) return S_FALSE;
  apply();
  needsSave_ = true;
  if (!EventsFrozen()) FirePropertyChanged(id);
  Redraw(true, extentFlags);
  SendOnDataChange();
  return S_OK;
}

HRESULT Orbis::IsDirty() { return needsSave_ ? S_OK : S_FALSE; }
