// ViewNameDlg: asks for the name of a new view and whether it becomes the
// start view (template 291 of the UI resource module: edit 216, check box
// 245, OK and Cancel). OK is enabled while the name is not empty.
//
//   ksui::ViewNameDlg dialog(&context);        // context->owner owns it (null: the main window)
//   if (dialog.DoModal() == IDOK) {
//     WCHAR name[ksui::ViewNameDlg::kNameLength];  dialog.GetName(name, ksui::ViewNameDlg::kNameLength);
//     if (dialog.GetSetAsStart()) ...
//   }
#pragma once

#include "ui/src/menus/command_state.h"
#include "utility/ui/vel_dialog.h"

namespace ksui {

class ViewNameDlg final : public VelDialog<ViewNameDlg> {
 public:
  static constexpr UINT kTemplate = 291;
  static constexpr int kNameEdit = 216;
  static constexpr int kSetAsStartCheck = 245;
  // The name's room, its terminator included.
  static constexpr int kNameLength = 260;

  explicit ViewNameDlg(const MenuContext* context);

  void OnInitDialog() override;
  void OnOK() override;
  // Reads the edit and the check box; OK follows whether the name is empty.
  void UpdateFromControls(LPARAM = 0);

  // Copies at most `length` - 1 characters of the name and a terminator.
  void GetName(WCHAR* buffer, size_t length) const;
  bool GetSetAsStart() const { return m_setAsStart; }

 private:
  void ReadControls();

  HWND m_nameEdit = nullptr;
  WCHAR m_name[kNameLength]{};
  bool m_setAsStart = false;
};

}  // namespace ksui
