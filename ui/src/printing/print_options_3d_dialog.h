// PrintOptions3DDlg: how the 3D control prints (template 178 of the UI
// resource module). It reads every option from the control's
// IKSOrbisPrintOptions when it opens and writes all of them back on OK;
// Cancel writes nothing. Print type (radio buttons 6050 vector, 2001
// raster with the resolution list 2008), the printed width 2030 and height
// 2032 in millimetres or inches (list 2035) with keep aspect 2033 (the
// view's proportions, SceneGetWidthHeight), fit to page 2034, which greys
// the size controls, and the four comment rows.
//
//   ksui::PrintOptions3DDlg dialog(owner, orbis);
//   if (dialog.DoModal() == IDOK) { ... print ... }
//
// A size field whose text is not a positive finite number keeps the last
// good value; keep aspect with a view of 0 pixels leaves the other field
// as it is.
#pragma once

#include <array>

#include "platform/com/comptr.h"
#include "ui/src/printing/print_dialog_rows.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_orbis_print_options.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class PrintOptions3DDlg final : public VelDialog<PrintOptions3DDlg> {
 public:
  static constexpr UINT kTemplate = 178;
  static constexpr int kWidth = 2030;
  static constexpr int kHeight = 2032;
  static constexpr int kKeepAspect = 2033;
  static constexpr int kFitToPage = 2034;
  static constexpr int kUnits = 2035;
  static constexpr int kWidthLabel = 2029;
  static constexpr int kHeightLabel = 2031;
  static constexpr double kMillimetresPerInch = 25.4;

  PrintOptions3DDlg(HWND owner, IOrbis* control);

  void OnInitDialog() override;
  void OnOK() override;

  void OnVector(LPARAM);
  void OnRaster(LPARAM);
  void OnCommentCheck(LPARAM);
  void OnKeepAspect(LPARAM);
  void OnFitToPage(LPARAM);
  void OnWidthChange(LPARAM);
  void OnHeightChange(LPARAM);
  void OnUnits(LPARAM);

 private:
  ks::ComPtr<IKSOrbisPrintOptions> Options() const;
  void ShowSize(int field, float millimetres);
  void ReadSizes();
  // From the width (or the height) by the view's proportions.
  void KeepAspectFrom(bool fromWidth);
  void EnableSizes();
  void Bind(int id, WORD code, void (PrintOptions3DDlg::*handler)(LPARAM));

  ks::ComPtr<IOrbis> m_control;
  int m_printType = 1;
  int m_resolution = 1;
  float m_width = 0;
  float m_height = 0;
  bool m_aspect = true;
  bool m_fitToPage = true;
  int m_units = 0;
  std::array<CommentRow, 4> m_rows{{{true, 0, 0}, {true, 0, 1}, {true, 0, 2}, {true, 1, 1}}};
  bool m_updating = false;
};

}  // namespace ksui
