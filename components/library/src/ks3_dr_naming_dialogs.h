// The two naming dialogs of the library: KS3_DRNewNameDlg asks for the name
// of something new (template 212, its title string 212 unless the caller
// sets another), KS3_DRRenameDlg for the new name of a folder or file
// (template 211, the old name shown in label 209). Both keep the name box
// 210 and enable OK (1) only for a name worth taking: any text once it was
// changed for the new name, a text that differs from the old name without
// regard to case for the rename. They only collect the text: the caller
// checks and applies it.
//
//   ksdrep::KS3_DRRenameDlg rename(resources, &component);
//   ksdrep::CopyName(rename.m_oldName, u"Bracket.3d");
//   if (rename.DoModal() == IDOK) Apply(rename.m_newName);
#pragma once

#include "utility/ui/vel_dialog.h"

namespace ksdrep {

constexpr int kNameLength = 260;

// `text` into a name buffer, cut to 259 characters.
void CopyName(WCHAR (&name)[kNameLength], const WCHAR* text);

class KS3_DRNewNameDlg : public VelDialog<KS3_DRNewNameDlg> {
 public:
  KS3_DRNewNameDlg(HINSTANCE resources, VelWinBase* parent);
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnNameChanged(LPARAM);

  HWND m_nameBox = nullptr;
  HWND m_okButton = nullptr;
  WCHAR m_name[kNameLength] = {};
  WCHAR m_title[kNameLength] = {};
};

class KS3_DRRenameDlg : public VelDialog<KS3_DRRenameDlg> {
 public:
  KS3_DRRenameDlg(HINSTANCE resources, VelWinBase* parent);
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnNameChanged(LPARAM);

  HWND m_nameBox = nullptr;
  HWND m_oldNameLabel = nullptr;
  HWND m_okButton = nullptr;
  WCHAR m_newName[kNameLength] = {};
  WCHAR m_oldName[kNameLength] = {};
};

}  // namespace ksdrep
