// PrintPreviewDlg: the maximised, modal print preview of a viewer control
// (template 5645 of the UI resource module): our print-preview control as
// control 202 below a 25-pixel band where the tool bar (the kit's command
// bars from resource 1000, in host window 201 at placeholder 1108's place)
// offers zoom in and out, reset zoom, print, print options, printer set-up
// and close. The preview asks for its page through RenderContent and the
// viewer control draws it (ScenePrintToDevice of the 3D control,
// PrintToDevice of the 2D one) onto the page's DC, as it does when the
// preview prints.
//
//   ksui::PrintPreviewDlg dialog(owner, orbis);   // or a 2D control's IPlover
//   dialog.DoModal();                             // 0 once closed
//
// Only the first page drawn after opening resets the zoom. Escape does not
// close the preview; the tool bar's Close, the control's CloseWanted and a
// cancel from a menu or accelerator do.
#pragma once

#include "platform/com/comptr.h"
#include "platform/ui/print_preview.h"
#include "ui/src/helpers/event_connection.h"
#include "utility/ui/vel_dialog.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class PrintPreviewDlg final : public VelDialog<PrintPreviewDlg>, private ks::ui::PrintPreviewEvents {
 public:
  static constexpr UINT kTemplate = 5645;
  static constexpr int kPreviewControl = 202;
  static constexpr int kToolbarHost = 201;
  static constexpr int kToolbarPlaceholder = 1108;
  static constexpr int kToolbarBand = 25;
  static constexpr int kToolbarResource = 1000;
  static constexpr int kIcon = 100;
  enum Command : int {
    kZoomIn = 1020,
    kZoomOut = 1021,
    kPrint = 1022,
    kPrintOptions = 1023,
    kClose = 1024,
    kResetZoom = 1026,
    kPrinterSetup = 1029,
  };
  static constexpr int kZoomStep = 25;

  PrintPreviewDlg(HWND owner, IOrbis* control);
  PrintPreviewDlg(HWND owner, IPlover* control);
  ~PrintPreviewDlg() override;

  void OnInitDialog() override;
  void OnCancel() override;
  void OnSize() override;
  void OnDestroy() override;

  // What a click on the tool bar's button `id` does.
  void OnToolbarCommand(int id);
  ks::ui::PrintPreview* Preview() const { return preview_; }
  HWND ToolbarWindow() const { return toolbarWindow_; }

 private:
  void MarkControlParents();
  void SetUpPreview();
  HRESULT SetUpToolbar();
  void LayOutControls();
  void ConnectToolbar();
  void OnToolbarEvent(DISPID id, const DISPPARAMS* params);

  void OnCloseWanted() override;
  void OnPageSetupWanted() override;
  void OnRenderContent(ks::ui::PreviewRenderFunction function, int& lastPage, int visitedPage) override;

  ks::ComPtr<IOrbis> orbis_;
  ks::ComPtr<IPlover> plover_;
  ks::ui::PrintPreview* preview_ = nullptr;
  HWND previewWindow_ = nullptr;
  ks::ComPtr<IDispatch> bars_, menuBar_, toolBar_;
  HWND toolbarWindow_ = nullptr;
  EventConnection toolbarEvents_;
  bool firstPage_ = true;
};

}  // namespace ksui
