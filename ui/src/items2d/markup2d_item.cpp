/*
 * Holds one menu at a time and forwards the COM calls to it, with the menu work run inside
 * Guarded. SetMarkup must succeed first; until then the other two calls return E_FAIL.
 */
#include "ui/src/items2d/markup2d_item.h"

namespace ksui {

HRESULT Ksui2DMarkupItem::SetMarkup(IUnknown* plover, IUnknown* markup) {
  if (!plover || !markup) return E_INVALIDARG;
  // Dropped before binding, so a failed bind leaves no menu of the earlier markup; null arguments
  // return earlier and keep it.
  menu_.reset();
  return Guarded([&] {
    ks::ComPtr<IPlover> control;
    ks::ComPtr<IPlvMarkup> bound;
    HRESULT hr = Query(plover, control);
    if (SUCCEEDED(hr)) hr = Query(markup, bound);
    if (FAILED(hr)) return hr;
    menu_ = Create2DMarkupMenu(&context_, control.Get(), bound.Get());
    return menu_ ? S_OK : E_FAIL;
  });
}

HRESULT Ksui2DMarkupItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  return Guarded([&] {
    const int chosen = menu_->TrackPopupMenu(reinterpret_cast<HWND>(static_cast<intptr_t>(window)));
    if (chosen != 0) menu_->ExecuteCommand(chosen);
    return S_OK;
  });
}

HRESULT Ksui2DMarkupItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  *result = VARIANT_FALSE;
  return Guarded([&] {
    if (menu_->ExecuteCommand(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace ksui
