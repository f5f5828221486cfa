// KsuiPrintOptions ("Orvane.UI.PrintOptions"): a viewer component's way to
// the print-options dialog of its control. SetViewerControl keeps the 3D
// and the 2D control the object offers; ShowDialog runs the 3D dialog
// (template 178) when there is a 3D control, else the 2D one (2050), and
// ClickedOK tells whether it ended with OK. The dialogs keep nothing: every
// option lives in the control's print-options object.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "ui/iksui_printing.h"
#include "ui/src/printing/viewer_controls.h"

namespace ksui {

class KsuiPrintOptions final
    : public ks::ComObject<KsuiPrintOptions, ks::Dual<IKsuiPrintOptions>, ks::ConnectionPointContainerImpl> {
 public:
  static constexpr bool kApartmentThreaded = true;

  KsuiPrintOptions();

  HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* viewControl) override;
  // E_INVALIDARG for a null window and E_FAIL without a control, both
  // leaving ClickedOK as it was; otherwise S_OK once the dialog closed.
  HRESULT STDMETHODCALLTYPE ShowDialog(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ClickedOK(VARIANT_BOOL* clicked) override;

 private:
  ViewerControls controls_;
  bool clickedOk_ = false;
};

}  // namespace ksui
