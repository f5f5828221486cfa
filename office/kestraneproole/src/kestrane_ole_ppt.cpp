/*
 * Adapts the shared object's activation to slides: the primary verb either raises a separate
 * window that is already open or activates in place at the client site, and deactivation runs the
 * shared code but drops its result.
 */
#include "office/kestraneproole/src/kestrane_ole_ppt.h"

#include "platform/com/ole_control.h"

namespace proole {

HRESULT KestraneOlePPT::InPlaceDeactivate() {
  KSOleObject::InPlaceDeactivate();
  return S_OK;
}

HRESULT KestraneOlePPT::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  if (kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
    *guid = DIID__IKSReaderEvents;
    return S_OK;
  }
  *guid = GUID{};
  // The output is cleared before failing, so the caller is not left with an old identifier.
  return E_FAIL;
}

HRESULT KestraneOlePPT::OnPrimaryVerb(const RECT*, HWND) {
  if (OpenedWindow()) {
    RaiseOpenedWindow();
    return E_FAIL;
  }
  return ActivateInPlace(OLEIVERB_INPLACEACTIVATE, ClientSite());
}

}  // namespace proole
