// RenameDlg: a new name for a drawing or a layer (template 5211 of the UI
// resource module: the current name in the static text 5209 and the edit
// 5210, at most 259 characters). OK is enabled only while the edit holds
// something other than blanks; it keeps the text without leading and
// trailing blanks and ends the dialog with IDOK.
//
//   ksui::RenameDlg dialog(&context, currentName);   // owner: context->owner, else the main window
//   if (dialog.DoModal() == IDOK) drawing->SetName(ks::Bstr(dialog.Name()));
#pragma once

#include "platform/base/wstr.h"
#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_dialog.h"

namespace ksui {

class RenameDlg final : public VelDialog<RenameDlg> {
 public:
  static constexpr UINT kTemplate = 5211;
  static constexpr int kLabel = 5209;
  static constexpr int kNameEdit = 5210;
  static constexpr int kNameLength = 260;

  RenameDlg(const MenuContext* context, ks::wstring_view name);

  void OnInitDialog() override;
  void OnOK() override;
  void OnNameChanged(LPARAM = 0);

  const ks::wstring& Name() const { return name_; }

 private:
  ks::wstring ReadName() const;

  ks::wstring label_;
  ks::wstring name_;
};

// The text without leading and trailing spaces.
ks::wstring TrimBlanks(ks::wstring_view text);

}  // namespace ksui
