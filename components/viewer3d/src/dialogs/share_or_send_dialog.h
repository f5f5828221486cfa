// KS3_ShareOrSendDlg (template 377 of the component's language module): the
// share-or-send question of the open design (VelShareOrSendDlg) with radio
// buttons 251 (share) and 252 (send), help button 255, and owner-drawn 256
// showing bitmap 378 of the module, any other owner-drawn control 379.
//
//   ksviewer::KS3_ShareOrSendDlg ask(component);
//   ask.SetHelpFile(VelProductHelpFile(language).c_str());
//   if (ask.DoModal() == IDOK) ask.IsShare() ? Share() : Send();
#pragma once

#include "utility/ui/vel_share_or_send_dlg.h"

namespace ksviewer {

class KS3_ShareOrSendDlg : public VelShareOrSendDlg {
 public:
  static constexpr UINT kTemplate = 377;
  static constexpr int kShareOption = 251;
  static constexpr int kSendOption = 252;
  static constexpr int kHelpButton = 255;
  static constexpr int kSharePicture = 256;
  static constexpr WORD kShareImage = 378;
  static constexpr WORD kSendImage = 379;

  explicit KS3_ShareOrSendDlg(VelWinBase* parent);

 protected:
  std::unique_ptr<Gdiplus::Bitmap> LoadPicture(bool share) override;
};

}  // namespace ksviewer
