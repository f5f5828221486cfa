// KS_MDShareOrSendDlg (template 1054 of the component's language module):
// whether the open package is to be shared through the library (button
// 1059, choice 1, the start) or sent by mail (1057, choice 0), each beside
// its picture (owner-drawn 1055 the first, any other the second, with the
// key colour of each made transparent); the help button 1058 opens the
// dialog's help topic when a help file is set.
//
//   mdoc::KS_MDShareOrSendDlg ask(component);
//   ask.SetHelpFile(VelProductHelpFile(language).c_str());
//   if (ask.DoModal() == IDOK) ask.GetChoice() == 1 ? Share() : Mail();
//
// The pictures (202 and 203 of the component) are drawn in code.
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_dialog.h"

namespace mdoc {

class KS_MDShareOrSendDlg : public VelDialog<KS_MDShareOrSendDlg> {
 public:
  static constexpr UINT kTemplate = 1054;
  static constexpr int kFirstPicture = 1055;
  static constexpr int kSendOption = 1057;
  static constexpr int kHelpButton = 1058;
  static constexpr int kShareOption = 1059;
  static constexpr UINT kSharePicture = 202;
  static constexpr UINT kSendPicture = 203;
  static constexpr WCHAR kHelpTopic[] = u"/html/UI_ShareYourDesignDialog.htm";

  explicit KS_MDShareOrSendDlg(VelWinBase* parent);
  void SetHelpFile(const WCHAR* path) { m_helpFile = ks::WView(path ? path : u""); }
  // 1: share; 0: send.
  int GetChoice() const { return m_choice; }
  // Picture 202 or 203, 32 by 32 pixels.
  static std::unique_ptr<Gdiplus::Bitmap> DrawPicture(UINT id);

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
  std::unique_ptr<Gdiplus::Bitmap> m_pictures[2];
  int m_choice = 1;
};

}  // namespace mdoc
