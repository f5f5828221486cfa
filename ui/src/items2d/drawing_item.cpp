/*
 * Binds a drawing menu to a COM item and forwards popup and command calls to it, with the work run
 * inside Guarded.
 */
#include "ui/src/items2d/drawing_item.h"

namespace ksui {

HRESULT KsuiPlvDrawingItem::SetDrawing(IUnknown* plover, IUnknown* drawing) {
  if (!plover || !drawing) return E_INVALIDARG;
  // Null arguments return above and keep the earlier menu; from here on a failure leaves the item
  // without one.
  menu_.reset();
  return Guarded([&] {
    ks::ComPtr<IPlover> control;
    HRESULT hr = Query(plover, control);
    if (FAILED(hr)) return hr;
    // Stored before the menu is built, so control_ is set whenever menu_ is, as the refresh in
    // TrackPopupMenu requires.
    control_ = control;
    ks::ComPtr<IPlvDrawing> bound;
    hr = Query(drawing, bound);
    if (FAILED(hr)) return hr;
    menu_ = CreateDrawingMenu(&context_, control_.Get(), bound.Get());
    return menu_ ? S_OK : E_FAIL;
  });
}

HRESULT KsuiPlvDrawingItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  return Guarded([&] {
    const int chosen = menu_->TrackPopupMenu(reinterpret_cast<HWND>(static_cast<intptr_t>(window)));
    if (chosen != 0 && menu_->ExecuteCommand(chosen)) VelCheck(control_->Refresh(), ks::IidOf<IPlover>());
    return S_OK;
  });
}

HRESULT KsuiPlvDrawingItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  *result = VARIANT_FALSE;
  return Guarded([&] {
    if (menu_->ExecuteCommand(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace ksui
