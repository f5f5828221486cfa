// KS_MDShareOrSendDlg (template 1054 of the component's language module):
// the share-or-send question of the open package (VelShareOrSendDlg) with
// buttons 1059 (share) and 1057 (send), help button 1058, and owner-drawn
// 1055 showing the share picture, any other owner-drawn control the send
// picture.
//
//   mdoc::KS_MDShareOrSendDlg ask(component);
//   ask.SetHelpFile(VelProductHelpFile(language).c_str());
//   if (ask.DoModal() == IDOK) ask.IsShare() ? Share() : Mail();
//
// The pictures (202 and 203 of the component) are drawn in code.
#pragma once

#include <memory>

#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_share_or_send_dlg.h"

namespace mdoc {

class KS_MDShareOrSendDlg : public VelShareOrSendDlg {
 public:
  static constexpr UINT kTemplate = 1054;
  static constexpr int kFirstPicture = 1055;
  static constexpr int kSendOption = 1057;
  static constexpr int kHelpButton = 1058;
  static constexpr int kShareOption = 1059;
  static constexpr UINT kSharePicture = 202;
  static constexpr UINT kSendPicture = 203;

  explicit KS_MDShareOrSendDlg(VelWinBase* parent);
  // Picture 202 or 203, 32 by 32 pixels.
  static std::unique_ptr<Gdiplus::Bitmap> DrawPicture(UINT id);

 protected:
  std::unique_ptr<Gdiplus::Bitmap> LoadPicture(bool share) override {
    return DrawPicture(share ? kSharePicture : kSendPicture);
  }
};

}  // namespace mdoc
