/*
 * Checks the arguments of the markup item's COM calls, then runs the rest inside one exception
 * barrier. SetMarkup has to succeed before the other two calls can work, and it stores menu_ and
 * control_ together as its last step. Those calls therefore test menu_ alone.
 */
#include "ui/src/items/markup3d_item.h"

#include "utility/vel_com_error.h"

namespace ksui {

namespace {

// Calls that can throw go through here, because a C++ exception must not cross the COM boundary.
template <class Body>
HRESULT RunMarkupItemCall(Body&& body) {
  try {
    return body();
  } catch (const VelComError& error) {
    return error.Error();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

HRESULT Ksui3DMarkupItem::SetMarkup(IUnknown* orbis, IUnknown* markup) {
  if (!orbis || !markup) return E_INVALIDARG;
  menu_.reset();
  control_.Reset();
  return RunMarkupItemCall([&]() -> HRESULT {
    ks::ComPtr<IOrbis> control;
    HRESULT hr = orbis->QueryInterface(ks::IidOf<IOrbis>(), control.PutVoid());
    if (FAILED(hr)) return hr;
    // A success code with a null pointer is treated as a missing interface.
    if (!control) return E_NOINTERFACE;
    ks::ComPtr<IKS_Markup> asMarkup;
    hr = markup->QueryInterface(ks::IidOf<IKS_Markup>(), asMarkup.PutVoid());
    if (FAILED(hr)) return hr;
    if (!asMarkup) return E_NOINTERFACE;
    // The menu keeps the address of context_, so the common commands set `modified` in the item's
    // own context, which Context() shows.
    std::unique_ptr<Markup3DMenu> menu = CreateMarkup3DMenu(&context_, control.Get(), asMarkup.Get());
    if (!menu) return E_FAIL;
    menu_ = std::move(menu);
    control_ = control;
    return S_OK;
  });
}

HRESULT Ksui3DMarkupItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  return RunMarkupItemCall([&] {
    const int chosen = menu_->TrackPopupMenu(reinterpret_cast<HWND>(window));
    if (chosen != 0 && menu_->Execute(chosen)) VelCheck(control_->Refresh(), ks::IidOf<IOrbis>());
    return S_OK;
  });
}

HRESULT Ksui3DMarkupItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!menu_) return E_FAIL;
  return RunMarkupItemCall([&] {
    if (menu_->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace ksui
