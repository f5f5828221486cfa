/*
 * Binds a picked annotation or annotation plane to a menu object and forwards popup and command
 * calls to it. Both item classes work alike: the binding call queries its arguments into locals
 * and fills the menu and control_ together as its last step. The other calls test only the menu
 * pointer, which thereby vouches for control_ too.
 */
#include "ui/src/items/annotation_items.h"

#include "utility/vel_com_error.h"

namespace ksui {

HRESULT Ksui3DAnnotationItem::SetAnnotation(IUnknown* orbis, IUnknown* annotation) {
  if (!orbis || !annotation) return E_INVALIDARG;
  // A failed rebinding leaves the item unbound.
  menu_.reset();
  control_.Reset();
  return Guarded([&]() -> HRESULT {
    ks::ComPtr<IOrbis> control;
    if (const HRESULT hr = Query(orbis, control); FAILED(hr)) return hr;
    ks::ComPtr<IKS_Annotation> pmi;
    if (const HRESULT hr = Query(annotation, pmi); FAILED(hr)) return hr;
    // The menu gets the address of context_ but copies what it finds there, so later changes to
    // context_ do not reach it.
    std::unique_ptr<AnnotationMenu> menu = CreateAnnotationMenu(&context_, control.Get(), pmi.Get());
    // Null means a type code that CreateAnnotationMenu has no menu for.
    if (!menu) return E_FAIL;
    menu_ = std::move(menu);
    control_ = control;
    return S_OK;
  });
}

HRESULT Ksui3DAnnotationItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!menu_) return E_FAIL;
  return Guarded([&] {
    const int chosen = menu_->TrackPopupMenu(reinterpret_cast<HWND>(window));
    if (chosen != 0 && menu_->Execute(chosen)) VelCheck(control_->Refresh(), ks::IidOf<IOrbis>());
    return S_OK;
  });
}

HRESULT Ksui3DAnnotationItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  // *result is already VARIANT_FALSE here, so a caller that reads it after this failure finds a
  // defined value.
  if (!menu_) return E_FAIL;
  return Guarded([&] {
    if (menu_->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT Ksui3DAnnotationPlaneItem::SetAnnotationPlane(IUnknown* orbis, IUnknown* plane) {
  if (!orbis || !plane) return E_INVALIDARG;
  commands_.reset();
  control_.Reset();
  return Guarded([&]() -> HRESULT {
    ks::ComPtr<IOrbis> control;
    if (const HRESULT hr = Query(orbis, control); FAILED(hr)) return hr;
    ks::ComPtr<IKS_AnnotationPlane> pmi;
    if (const HRESULT hr = Query(plane, pmi); FAILED(hr)) return hr;
    // Planes have a single menu class, so there is no type to choose by and no null result to
    // test.
    commands_ = std::make_unique<AnnotationPlaneCommands>(&context_, control.Get(), pmi.Get());
    control_ = control;
    return S_OK;
  });
}

HRESULT Ksui3DAnnotationPlaneItem::TrackPopupMenu(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (!commands_) return E_FAIL;
  return Guarded([&] {
    const int chosen = commands_->TrackPopup();
    if (chosen != 0 && commands_->Execute(chosen)) VelCheck(control_->Refresh(), ks::IidOf<IOrbis>());
    return S_OK;
  });
}

HRESULT Ksui3DAnnotationPlaneItem::ExecuteCommand(CMDID command, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!commands_) return E_FAIL;
  return Guarded([&] {
    if (commands_->Execute(command)) *result = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace ksui
