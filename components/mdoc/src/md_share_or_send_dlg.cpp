#include "components/mdoc/src/md_share_or_send_dlg.h"

#include "components/mdoc/src/mdoc_texts.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_gray_bitmap.h"
#include "utility/ui/vel_show_help.h"

namespace mdoc {
namespace {

constexpr INT kPictureSide = 32;

}  // namespace

KS_MDShareOrSendDlg::KS_MDShareOrSendDlg(VelWinBase* parent)
    : VelDialog<KS_MDShareOrSendDlg>(static_cast<HINSTANCE>(MDocResources()), kTemplate, parent) {}

std::unique_ptr<Gdiplus::Bitmap> KS_MDShareOrSendDlg::DrawPicture(UINT id) {
  auto picture = std::make_unique<Gdiplus::Bitmap>(kPictureSide, kPictureSide, PixelFormat32bppARGB);
  Gdiplus::Graphics g(picture.get());
  // Magenta is the key colour the dialog makes transparent.
  g.Clear(Gdiplus::Color(255, 255, 0, 255));
  const Gdiplus::SolidBrush blue(Gdiplus::Color(255, 40, 90, 170));
  const Gdiplus::SolidBrush light(Gdiplus::Color(255, 235, 240, 250));
  if (id == kSharePicture) {
    // Three linked folders of a library.
    g.FillRectangle(&blue, 4, 6, 24, 4);
    g.FillEllipse(&blue, 2, 14, 10, 10);
    g.FillEllipse(&blue, 20, 14, 10, 10);
    g.FillEllipse(&light, 11, 20, 10, 10);
  } else {
    // An envelope.
    g.FillRectangle(&blue, 3, 8, 26, 18);
    g.FillRectangle(&light, 5, 10, 22, 14);
    g.FillRectangle(&blue, 5, 14, 22, 2);
  }
  return picture;
}

void KS_MDShareOrSendDlg::OnInitDialog() {
  for (UINT id : {kSharePicture, kSendPicture}) {
    std::unique_ptr<Gdiplus::Bitmap> drawn = DrawPicture(id);
    m_pictures[id == kSharePicture ? 0 : 1].reset(MakeGrayBitmap(drawn.get(), true));
  }
  AddControl(GetDlgItem(m_hwnd, kShareOption), BN_CLICKED, &KS_MDShareOrSendDlg::OnShare);
  AddControl(GetDlgItem(m_hwnd, kSendOption), BN_CLICKED, &KS_MDShareOrSendDlg::OnSend);
  AddControl(GetDlgItem(m_hwnd, kHelpButton), BN_CLICKED, &KS_MDShareOrSendDlg::OnHelp);
  ShowChoice();
}

void KS_MDShareOrSendDlg::ShowChoice() {
  SendMessageW(GetDlgItem(m_hwnd, kShareOption), BM_SETCHECK, m_choice == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(GetDlgItem(m_hwnd, kSendOption), BM_SETCHECK, m_choice == 1 ? BST_UNCHECKED : BST_CHECKED, 0);
}

void KS_MDShareOrSendDlg::OnShare(LPARAM) {
  m_choice = 1;
  ShowChoice();
}

void KS_MDShareOrSendDlg::OnSend(LPARAM) {
  m_choice = 0;
  ShowChoice();
}

void KS_MDShareOrSendDlg::OnHelp(LPARAM) {
  if (!m_helpFile.empty()) VelShowHelp(m_helpFile.c_str(), kHelpTopic);
}

void KS_MDShareOrSendDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (!item) return;
  Gdiplus::Bitmap* picture = m_pictures[id == kFirstPicture ? 0 : 1].get();
  if (!picture) return;
  Gdiplus::Graphics g(item->hDC);
  g.DrawImage(picture, 0, 0, static_cast<Gdiplus::REAL>(picture->GetWidth()),
              static_cast<Gdiplus::REAL>(picture->GetHeight()));
}

}  // namespace mdoc
