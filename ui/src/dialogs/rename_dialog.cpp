/*
 * Shows the given name in an edit, re-evaluates OK on each change, and stores the trimmed text
 * only when OK ends the dialog, so Name() returns the name passed in until then. That name was cut
 * to 259 characters.
 */
#include "ui/src/dialogs/rename_dialog.h"

#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {

ks::wstring TrimBlanks(ks::wstring_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == ks::wstring_view::npos) return {};
  // A first match implies a last one: for " a b " they are 1 and 3, giving the 3 characters "a b".
  // Only u' ' is trimmed; a tab stays.
  const size_t last = text.find_last_not_of(u' ');
  return ks::wstring(text.substr(first, last - first + 1));
}

RenameDlg::RenameDlg(const MenuContext* context, ks::wstring_view name)
    : VelDialog<RenameDlg>(UiResourceModule(), kTemplate, OwnerWindowOf(context)),
      label_(name.substr(0, kNameLength - 1)),
      name_(name.substr(0, kNameLength - 1)) {}

void RenameDlg::OnInitDialog() {
  HWND edit = GetDlgItem(m_hwnd, kNameEdit);
  SetWindowTextW(edit, name_.c_str());
  SetDlgItemTextW(m_hwnd, kLabel, label_.c_str());
  SendMessageW(edit, EM_LIMITTEXT, kNameLength - 1, 0);
  AddControl(edit, EN_CHANGE, &RenameDlg::OnNameChanged);
  // The text was set before the handler was attached, so OK's first state is worked out here.
  OnNameChanged();
}

ks::wstring RenameDlg::ReadName() const {
  WCHAR text[kNameLength]{};
  GetWindowTextW(GetDlgItem(m_hwnd, kNameEdit), text, kNameLength);
  return ks::wstring(text);
}

// Blanks alone would leave no name: OK stays disabled for them as for an empty edit.
void RenameDlg::OnNameChanged(LPARAM) {
  EnableWindow(GetDlgItem(m_hwnd, IDOK), TrimBlanks(ReadName()).empty() ? FALSE : TRUE);
}

void RenameDlg::OnOK() {
  const ks::wstring name = TrimBlanks(ReadName());
  if (name.empty()) return;
  name_ = name;
  EndWith(IDOK);
}

}  // namespace ksui
