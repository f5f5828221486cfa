#include "ui/src/printing/print_preview.h"

#include "platform/com/com_guard.h"

namespace ksui {

KsuiPrintPreview::KsuiPrintPreview() { AddConnectionPoint(ks::IidOf<_IKsuiPrintPreviewEvents>()); }

HRESULT KsuiPrintPreview::SetViewerControl(IUnknown* viewControl) {
  return ks::Guarded([&] { return controls_.Set(viewControl); });
}

HRESULT KsuiPrintPreview::ShowDialog(LONGLONG window) {
  if (!window) return E_INVALIDARG;
  if (controls_.Empty()) return E_FAIL;
  return E_NOTIMPL;
}

}  // namespace ksui
