// KsuiPrintPreview ("Orvane.UI.PrintPreview"): a viewer component's print
// preview of its view as one printed page. SetViewerControl keeps the 3D
// and the 2D control the object offers; ShowDialog runs PrintPreviewDlg
// over the window with the 3D one when kept, else the 2D one (E_INVALIDARG
// for a null window, E_FAIL without a control, S_OK once it closed).
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "ui/iksui_printing.h"
#include "ui/src/printing/viewer_controls.h"

namespace ksui {

class KsuiPrintPreview final
    : public ks::ComObject<KsuiPrintPreview, ks::Dual<IKsuiPrintPreview>, ks::ConnectionPointContainerImpl> {
 public:
  static constexpr bool kApartmentThreaded = true;

  KsuiPrintPreview();

  HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* viewControl) override;
  HRESULT STDMETHODCALLTYPE ShowDialog(LONGLONG window) override;

  const ViewerControls& Controls() const { return controls_; }

 private:
  ViewerControls controls_;
};

}  // namespace ksui
