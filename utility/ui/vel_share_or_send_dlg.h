// VelShareOrSendDlg: the question whether the open document is to be shared
// through the library (the start) or sent by mail, each a radio button
// beside its picture. The owner-drawn control named the share picture shows
// the share picture, any other owner-drawn control the send picture, each
// with the key colour of its top-left pixel made transparent; the help
// button opens the dialog's topic when a help file was set. It only records
// the choice. A component derives from it to name its template, its
// controls and its two pictures:
//
//   class Ask : public VelShareOrSendDlg {
//    public:
//     explicit Ask(VelWinBase* parent) : VelShareOrSendDlg(module, {377, 251, 252, 255, 256}, parent) {}
//     std::unique_ptr<Gdiplus::Bitmap> LoadPicture(bool share) override { ... }
//   };
//   Ask ask(component);
//   ask.SetHelpFile(VelProductHelpFile(language).c_str());
//   if (ask.DoModal() == IDOK) ask.IsShare() ? Share() : Send();
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/ui/vel_dialog.h"

// The template and control ids of one component's share-or-send dialog.
struct VelShareOrSendControls {
  UINT dialog;
  int shareOption;
  int sendOption;
  int helpButton;
  int sharePicture;
};

class VelShareOrSendDlg : public VelDialog<VelShareOrSendDlg> {
 public:
  static constexpr WCHAR kHelpTopic[] = u"/html/UI_ShareYourDesignDialog.htm";

  VelShareOrSendDlg(HINSTANCE module, const VelShareOrSendControls& controls, VelWinBase* parent);
  void SetHelpFile(const WCHAR* path) { m_helpFile = ks::WView(path ? path : u""); }
  bool IsShare() const { return m_share; }

  void OnInitDialog() override;
  void OnOK() override { EndWith(IDOK); }
  void OnCancel() override { EndWith(IDCANCEL); }
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;
  void OnShare(LPARAM);
  void OnSend(LPARAM);
  void OnHelp(LPARAM);

 protected:
  // The share picture (true) or the send picture, with its key colour
  // still in; null shows nothing in its place.
  virtual std::unique_ptr<Gdiplus::Bitmap> LoadPicture(bool share) = 0;

 private:
  void ShowChoice();

  VelShareOrSendControls m_controls;
  ks::wstring m_helpFile;
  std::unique_ptr<Gdiplus::Bitmap> m_pictures[2];
  bool m_share = true;
};
