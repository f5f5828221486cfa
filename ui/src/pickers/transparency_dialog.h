// TransparencyDlg: the colour picker's transparency (template 5290 of the
// UI resource module: trackbar 215 from 0 to 100, OK, Cancel). The slider
// starts at the transparency times 100, truncated; each thumb-track and
// end-track step makes the edited value the position times 0.01.
//
//   ksui::TransparencyDlg dialog(owner, 0.357f);   // the slider shows 35
//   if (dialog.DoModal() == IDOK) use(dialog.Value());
#pragma once

#include "utility/ui/vel_dialog.h"

namespace ksui {

class TransparencyDlg final : public VelDialog<TransparencyDlg> {
 public:
  static constexpr UINT kTemplate = 5290;
  static constexpr int kSlider = 215;

  TransparencyDlg(HWND owner, float transparency);

  void OnInitDialog() override;
  void OnTrack(LPARAM = 0);
  float Value() const { return m_value; }

 private:
  HWND m_slider = nullptr;
  float m_value;
};

}  // namespace ksui
