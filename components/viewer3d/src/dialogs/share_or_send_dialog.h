// KS3_ShareOrSendDlg (template 377 of the component's language module):
// whether the open design is to be shared through the library (radio
// button 251, the start) or sent by mail (252), each beside its picture
// (owner-drawn 256 shows bitmap 378, any other owner-drawn control 379,
// the key colour of each made transparent); the help button 255 opens the
// dialog's topic when a help file was set. It only records the choice.
//
//   ksviewer::KS3_ShareOrSendDlg ask(component);
//   ask.SetHelpFile(VelProductHelpFile(language).c_str());
//   if (ask.DoModal() == IDOK) ask.IsShare() ? Share() : Send();
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_dialog.h"

namespace ksviewer {

class KS3_ShareOrSendDlg : public VelDialog<KS3_ShareOrSendDlg> {
 public:
  static constexpr UINT kTemplate = 377;
  static constexpr int kShareOption = 251;
  static constexpr int kSendOption = 252;
  static constexpr int kHelpButton = 255;
  static constexpr int kSharePicture = 256;
  static constexpr WORD kShareImage = 378;
  static constexpr WORD kSendImage = 379;
  static constexpr WCHAR kHelpTopic[] = u"/html/UI_ShareYourDesignDialog.htm";

  explicit KS3_ShareOrSendDlg(VelWinBase* parent);
  void SetHelpFile(const WCHAR* path) { m_helpFile = ks::WView(path ? path : u""); }
  bool IsShare() const { return m_share; }

  void OnInitDialog() override;
  void OnOK() override { EndWith(IDOK); }
  void OnCancel() override { EndWith(IDCANCEL); }
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;
  void OnShare(LPARAM);
  void OnSend(LPARAM);
  void OnHelp(LPARAM);

 private:
  void ShowChoice();

  ks::wstring m_helpFile;
  std::unique_ptr<Gdiplus::Bitmap> m_images[2];
  bool m_share = true;
};

}  // namespace ksviewer
