/*
 * Asks the object for each viewer interface in turn and takes only E_NOINTERFACE as absence, so
 * S_OK can still leave both pointers null.
 */
#include "ui/src/printing/viewer_controls.h"

namespace ksui {

HRESULT ViewerControls::Set(IUnknown* control) {
  if (!control) return E_INVALIDARG;
  // Cleared before the queries so that nothing of a previous control survives a failure; a null
  // argument returns earlier and keeps it.
  orbis = nullptr;
  plover = nullptr;
  HRESULT hr = control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
  if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
  hr = control->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid());
  if (FAILED(hr) && hr != E_NOINTERFACE) {
    orbis = nullptr;
    return hr;
  }
  return S_OK;
}

}  // namespace ksui
