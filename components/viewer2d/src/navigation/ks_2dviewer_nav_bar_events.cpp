/*
 * Receives the shortcut bar's events as a dispatch object and forwards a changed selection to the
 * navigation bar. Invoke checks the event id first, then the argument count and last the item's
 * type, so the failure code tells which check failed.
 */
#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar_events.h"

#include "components/viewer2d/src/navigation/ks_2dviewer_nav_bar.h"
#include "platform/ui/kit/ishortcut_bar.h"

namespace ks2dviewer {

HRESULT KS_2DViewerNavBarEvents::QueryInterface(REFIID riid, void** ppv) {
  // The event interface is a dispatch interface, so the plain IDispatch pointer serves for it;
  // without this answer a source asking for that id would refuse the connection.
  if (ppv && riid == ks::IidOf<_DShortcutBarEvents>()) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  return ks::ComObject<KS_2DViewerNavBarEvents, IDispatch>::QueryInterface(riid, ppv);
}

HRESULT KS_2DViewerNavBarEvents::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT KS_2DViewerNavBarEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                        UINT* argumentError) {
  const UINT count = params ? params->cArgs : 0;
  UINT expected = 0;
  switch (id) {
    case kSbEventSelectedChanged: expected = 1; break;
    case kSbEventExpandButtonDown: expected = 1; break;
    case kSbEventSelectedChanging: expected = 2; break;
    case kSbEventMouseUp: expected = 4; break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  if (count != expected) return DISP_E_BADPARAMCOUNT;
  if (id != kSbEventSelectedChanged) return S_OK;
  // The count was checked above, so element 0 exists.
  const VARIANT& item = params->rgvarg[0];
  if (item.vt != VT_DISPATCH && item.vt != VT_UNKNOWN && item.vt != VT_EMPTY) {
    if (argumentError) *argumentError = 0;
    return DISP_E_TYPEMISMATCH;
  }
  // VT_DISPATCH and VT_UNKNOWN share the pointer's storage, so punkVal reads either.
  if (!m_bar || item.vt == VT_EMPTY || !item.punkVal) return S_OK;
  ks::ComPtr<IDispatch> face;
  if (FAILED(item.punkVal->QueryInterface(ks::IidOf<IShortcutBarItem>(), face.PutVoid())) || !face) {
    if (argumentError) *argumentError = 0;
    return DISP_E_TYPEMISMATCH;
  }
  try {
    m_bar->OnSelectedChanged(face.Get());
  } catch (...) {
    // No C++ exception may cross the COM call back into the bar.
    return DISP_E_EXCEPTION;
  }
  return S_OK;
}

}  // namespace ks2dviewer
