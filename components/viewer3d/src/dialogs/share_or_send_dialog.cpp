#include "components/viewer3d/src/dialogs/share_or_send_dialog.h"

#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/module_pictures.h"
#include "platform/base/resources.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_gray_bitmap.h"
#include "utility/ui/vel_show_help.h"

namespace ksviewer {

KS3_ShareOrSendDlg::KS3_ShareOrSendDlg(VelWinBase* parent)
    : VelDialog<KS3_ShareOrSendDlg>(static_cast<HINSTANCE>(ViewerResources()), kTemplate, parent) {}

void KS3_ShareOrSendDlg::OnInitDialog() {
  for (WORD id : {kShareImage, kSendImage}) {
    // The pixels of each picture's top-left colour become transparent.
    if (std::unique_ptr<Gdiplus::Bitmap> loaded = ModulePicture(id, RT_BITMAP))
      m_images[id == kShareImage ? 0 : 1].reset(MakeGrayBitmap(loaded.get(), true));
  }
  AddControl(GetDlgItem(m_hwnd, kShareOption), BN_CLICKED, &KS3_ShareOrSendDlg::OnShare);
  AddControl(GetDlgItem(m_hwnd, kSendOption), BN_CLICKED, &KS3_ShareOrSendDlg::OnSend);
  AddControl(GetDlgItem(m_hwnd, kHelpButton), BN_CLICKED, &KS3_ShareOrSendDlg::OnHelp);
  ShowChoice();
}

void KS3_ShareOrSendDlg::ShowChoice() {
  SendMessageW(GetDlgItem(m_hwnd, kShareOption), BM_SETCHECK, m_share ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(GetDlgItem(m_hwnd, kSendOption), BM_SETCHECK, m_share ? BST_UNCHECKED : BST_CHECKED, 0);
}

void KS3_ShareOrSendDlg::OnShare(LPARAM) {
  m_share = true;
  ShowChoice();
}

void KS3_ShareOrSendDlg::OnSend(LPARAM) {
  m_share = false;
  ShowChoice();
}

void KS3_ShareOrSendDlg::OnHelp(LPARAM) {
  if (!m_helpFile.empty()) VelShowHelp(m_helpFile.c_str(), kHelpTopic);
}

void KS3_ShareOrSendDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (!item) return;
  Gdiplus::Bitmap* image = m_images[id == kSharePicture ? 0 : 1].get();
  if (!image) return;
  Gdiplus::Graphics g(item->hDC);
  g.DrawImage(image, 0, 0, static_cast<Gdiplus::REAL>(image->GetWidth()),
              static_cast<Gdiplus::REAL>(image->GetHeight()));
}

}  // namespace ksviewer
