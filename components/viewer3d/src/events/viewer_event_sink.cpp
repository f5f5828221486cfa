/*
 * Receives events through IDispatch and passes them to the component: those of the control go on
 * unchanged, and from the settings object only the running mode is taken.
 */
#include "components/viewer3d/src/events/viewer_event_sink.h"

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "ui/iksui_settings.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {

HRESULT ViewerEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ViewerEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // After Detach, late events are still answered with success.
  if (!component_) return S_OK;
  if (source_ == Source::kControl) {
    component_->OnControlEvent(id, params);
    return S_OK;
  }
  // Arguments arrive in reverse order, so the last element is the first one written.
  if (id == kRunningModeChanged && params && params->cArgs >= 1) {
    ks::Variant mode;
    if (SUCCEEDED(VariantChangeType(&mode, &params->rgvarg[params->cArgs - 1], 0, VT_BOOL)))
      component_->OnRunningModeChanged(mode.boolVal != VARIANT_FALSE);
  }
  return S_OK;
}

HRESULT ViewerEventSink::QueryOtherInterface(REFIID riid, void** ppv) {
  // Only the interface this sink was made for is answered.
  const IID& own = source_ == Source::kControl ? ks::IidOf<_IOrbisEvents>() : ks::IidOf<_IKsuiSettingsEvents>();
  if (riid != own) return E_NOINTERFACE;
  *ppv = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

}  // namespace ksviewer
