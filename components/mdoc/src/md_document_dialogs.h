// The document dialogs of the multi-document component, modal over the
// component window, from its language module: KS_MDRenameDocDlg asks for
// a document's new name (template 211: the current name in label 209 and
// box 210; OK only for a box that is not empty; the name trimmed of
// spaces on OK), KS_MDReorderDocsDlg moves documents up and down
// (template 137: the document list 1003 without check boxes over the
// caller's entries, Up 1004 and Down 1005, each press setting the moved
// mark whether a row moved or not).
//
//   mdoc::KS_MDRenameDocDlg rename(component, worksheet);
//   rename.SetCurrentName(u"Part1");
//   if (rename.DoModal() == IDOK) Apply(rename.GetNewName());
//
//   mdoc::KS_MDReorderDocsDlg reorder(component);
//   reorder.SetEntries(&entries, row);
//   if (reorder.DoModal() == IDOK && reorder.Moved()) Apply(entries, reorder.GetRememberedRow());
#pragma once

#include <vector>

#include "framework/src/dialogs/ks3_document_list.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_dialog.h"
#include "workspace/iworksheet.h"

namespace mdoc {

class KS_MDRenameDocDlg : public VelDialog<KS_MDRenameDocDlg> {
 public:
  static constexpr UINT kTemplate = 211;
  static constexpr int kCurrentNameLabel = 209;
  static constexpr int kNameBox = 210;
  static constexpr size_t kNameLength = 260;

  KS_MDRenameDocDlg(VelWinBase* parent, IWorksheet* worksheet);
  void SetCurrentName(const WCHAR* name);
  const ks::wstring& GetNewName() const { return m_newName; }

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndWith(IDCANCEL); }
  void OnNameChanged(LPARAM);

 private:
  ks::wstring ReadBox() const;

  ks::ComPtr<IWorksheet> m_worksheet;
  ks::wstring m_currentName;
  ks::wstring m_newName;
  HWND m_nameBox = nullptr;
  HWND m_currentNameLabel = nullptr;
};

class KS_MDReorderDocsDlg : public VelDialog<KS_MDReorderDocsDlg> {
 public:
  static constexpr UINT kTemplate = 137;
  static constexpr int kList = 1003;
  static constexpr int kUp = 1004;
  static constexpr int kDown = 1005;

  explicit KS_MDReorderDocsDlg(VelWinBase* parent);
  // The entries (the caller's, in their order) and the row to select.
  void SetEntries(std::vector<KS3_DocumentEntry>* entries, int row);
  bool Moved() const { return m_moved; }
  int GetRememberedRow() const { return m_list.GetRememberedRow(); }

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndWith(IDCANCEL); }
  void OnUp(LPARAM);
  void OnDown(LPARAM);

 private:
  KS3_DocumentList m_list{kList};
  bool m_moved = false;
};

}  // namespace mdoc
