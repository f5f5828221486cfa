#include "utility/ui/vel_share_or_send_dlg.h"

#include "platform/gdiplus/graphics.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_gray_bitmap.h"
#include "utility/ui/vel_show_help.h"

VelShareOrSendDlg::VelShareOrSendDlg(HINSTANCE module, const VelShareOrSendControls& controls, VelWinBase* parent)
    : VelDialog<VelShareOrSendDlg>(module, controls.dialog, parent), m_controls(controls) {}

void VelShareOrSendDlg::OnInitDialog() {
  for (bool share : {true, false}) {
    // The pixels of each picture's top-left colour become transparent.
    if (std::unique_ptr<Gdiplus::Bitmap> loaded = LoadPicture(share))
      m_pictures[share ? 0 : 1].reset(MakeGrayBitmap(loaded.get(), true));
  }
  AddControl(GetDlgItem(m_hwnd, m_controls.shareOption), BN_CLICKED, &VelShareOrSendDlg::OnShare);
  AddControl(GetDlgItem(m_hwnd, m_controls.sendOption), BN_CLICKED, &VelShareOrSendDlg::OnSend);
  AddControl(GetDlgItem(m_hwnd, m_controls.helpButton), BN_CLICKED, &VelShareOrSendDlg::OnHelp);
  ShowChoice();
}

void VelShareOrSendDlg::ShowChoice() {
  SendMessageW(GetDlgItem(m_hwnd, m_controls.shareOption), BM_SETCHECK, m_share ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(GetDlgItem(m_hwnd, m_controls.sendOption), BM_SETCHECK, m_share ? BST_UNCHECKED : BST_CHECKED, 0);
}

void VelShareOrSendDlg::OnShare(LPARAM) {
  m_share = true;
  ShowChoice();
}

void VelShareOrSendDlg::OnSend(LPARAM) {
  m_share = false;
  ShowChoice();
}

void VelShareOrSendDlg::OnHelp(LPARAM) {
  if (!m_helpFile.empty()) VelShowHelp(m_helpFile.c_str(), kHelpTopic);
}

void VelShareOrSendDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (!item) return;
  Gdiplus::Bitmap* picture = m_pictures[id == m_controls.sharePicture ? 0 : 1].get();
  if (!picture) return;
  Gdiplus::Graphics g(item->hDC);
  g.DrawImage(picture, 0, 0, static_cast<Gdiplus::REAL>(picture->GetWidth()),
              static_cast<Gdiplus::REAL>(picture->GetHeight()));
}
