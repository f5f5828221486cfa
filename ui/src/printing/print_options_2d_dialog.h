// PrintOptions2DDlg: how the 2D control prints (template 2050 of the UI
// resource module). It reads every option from the control's
// IKSPloverPrintOptions when it opens and writes all of them back on OK;
// Cancel writes nothing. Print type (6050 vector, 2001 raster with the
// resolution list 2008), black and white 2003, fit to page 2004, which
// greys the scale field 2006 ("%.2f"), and the five comment rows.
//
//   ksui::PrintOptions2DDlg dialog(owner, plover);
//   if (dialog.DoModal() == IDOK) { ... print ... }
//
// A scale that is not a positive finite number keeps the last good value.
#pragma once

#include <array>

#include "platform/com/comptr.h"
#include "ui/src/printing/print_dialog_rows.h"
#include "utility/ui/vel_dialog.h"
#include "viewer2d/iks_plover_print_options.h"
#include "viewer2d/iplover.h"

namespace ksui {

class PrintOptions2DDlg final : public VelDialog<PrintOptions2DDlg> {
 public:
  static constexpr UINT kTemplate = 2050;
  static constexpr int kBlackAndWhite = 2003;
  static constexpr int kFitToPage = 2004;
  static constexpr int kScaleLabel = 2005;
  static constexpr int kScale = 2006;

  PrintOptions2DDlg(HWND owner, IPlover* control);

  void OnInitDialog() override;
  void OnOK() override;

  void OnVector(LPARAM);
  void OnRaster(LPARAM);
  void OnCommentCheck(LPARAM);
  void OnBlackAndWhite(LPARAM);
  void OnFitToPage(LPARAM);

 private:
  ks::ComPtr<IKSPloverPrintOptions> Options() const;
  void Bind(int id, void (PrintOptions2DDlg::*handler)(LPARAM));

  ks::ComPtr<IPlover> m_control;
  int m_printType = 0;
  int m_resolution = 1;
  bool m_blackAndWhite = false;
  bool m_fitToPage = true;
  double m_scale = 1.0;
  std::array<CommentRow, 5> m_rows{{{true, 0, 0}, {true, 0, 1}, {true, 0, 2}, {true, 1, 0}, {true, 1, 2}}};
};

}  // namespace ksui
