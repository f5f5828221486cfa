#include "ui/src/printing/print_options.h"

#include "platform/com/com_guard.h"
#include "platform/ui/messages.h"
#include "ui/src/printing/print_options_2d_dialog.h"
#include "ui/src/printing/print_options_3d_dialog.h"

namespace ksui {

KsuiPrintOptions::KsuiPrintOptions() { AddConnectionPoint(ks::IidOf<_IKsuiPrintOptionsEvents>()); }

HRESULT KsuiPrintOptions::SetViewerControl(IUnknown* viewControl) {
  return ks::Guarded([&] { return controls_.Set(viewControl); });
}

HRESULT KsuiPrintOptions::ShowDialog(LONGLONG window) {
  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  if (!owner) return E_INVALIDARG;
  if (controls_.Empty()) return E_FAIL;
  clickedOk_ = false;
  return ks::Guarded([&] {
    int result = IDCANCEL;
    if (controls_.orbis) {
      PrintOptions3DDlg dialog(owner, controls_.orbis.Get());
      result = dialog.DoModal();
    } else {
      PrintOptions2DDlg dialog(owner, controls_.plover.Get());
      result = dialog.DoModal();
    }
    clickedOk_ = result == IDOK;
    return S_OK;
  });
}

HRESULT KsuiPrintOptions::ClickedOK(VARIANT_BOOL* clicked) {
  if (!clicked) return E_POINTER;
  *clicked = clickedOk_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace ksui
