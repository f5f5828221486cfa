/*
 * Collects a view name and a start-view flag, copying both from the controls into members so that
 * they can be read after the window has gone.
 */
#include "ui/src/dialogs/view_name_dialog.h"

#include <algorithm>

#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

ViewNameDlg::ViewNameDlg(const MenuContext* context)
    : VelDialog<ViewNameDlg>(UiResourceModule(), kTemplate, OwnerWindowOf(context)) {}

void ViewNameDlg::OnInitDialog() {
  m_nameEdit = GetDlgItem(m_hwnd, kNameEdit);
  SendMessageW(m_nameEdit, EM_LIMITTEXT, kNameLength, 0);
  AddControl(m_nameEdit, EN_CHANGE, &ViewNameDlg::UpdateFromControls);
}

void ViewNameDlg::ReadControls() {
  m_name[0] = 0;
  // The count includes the terminator, so at most 259 characters arrive.
  if (m_nameEdit) GetWindowTextW(m_nameEdit, m_name, kNameLength);
  m_setAsStart = IsDlgButtonChecked(m_hwnd, kSetAsStartCheck) == BST_CHECKED;
}

void ViewNameDlg::UpdateFromControls(LPARAM) {
  ReadControls();
  EnableWindow(GetDlgItem(m_hwnd, IDOK), m_name[0] != 0);
}

void ViewNameDlg::OnOK() {
  // The check box has no handler of its own, so its final state is picked up here.
  ReadControls();
  EndWith(IDOK);
}

// Truncates to fit: "Front" with a length of 4 gives "Fro". A null or empty buffer is left alone.
void ViewNameDlg::GetName(WCHAR* buffer, size_t length) const {
  if (!buffer || length == 0) return;
  size_t count = 0;
  while (count + 1 < length && count < static_cast<size_t>(kNameLength) && m_name[count]) ++count;
  std::copy(m_name, m_name + count, buffer);
  buffer[count] = 0;
}

}  // namespace ksui
