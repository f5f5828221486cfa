#include "ui/src/printing/print_preview.h"

#include "platform/com/com_guard.h"
#include "ui/src/printing/print_preview_dialog.h"

namespace ksui {

KsuiPrintPreview::KsuiPrintPreview() { AddConnectionPoint(ks::IidOf<_IKsuiPrintPreviewEvents>()); }

HRESULT KsuiPrintPreview::SetViewerControl(IUnknown* viewControl) {
  return ks::Guarded([&] { return controls_.Set(viewControl); });
}

HRESULT KsuiPrintPreview::ShowDialog(LONGLONG window) {
  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  if (!owner) return E_INVALIDARG;
  if (controls_.Empty()) return E_FAIL;
  return ks::Guarded([&] {
    // The dialog's result is not reported: a window that could not be
    // made still answers S_OK.
    if (controls_.orbis) {
      PrintPreviewDlg dialog(owner, controls_.orbis.Get());
      dialog.DoModal();
    } else {
      PrintPreviewDlg dialog(owner, controls_.plover.Get());
      dialog.DoModal();
    }
    return S_OK;
  });
}

}  // namespace ksui
