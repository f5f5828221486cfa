/*
 * Both dialogs only collect input and leave applying it to their caller. The rename dialog gets
 * its starting name before it runs, fills its controls once its window exists and keeps the
 * trimmed result for reading after OK. The reorder dialog hands the caller's own vector to its
 * list, so the entries must outlive the dialog.
 */
#include "components/mdoc/src/md_document_dialogs.h"

#include "components/mdoc/src/mdoc_texts.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace mdoc {

KS_MDRenameDocDlg::KS_MDRenameDocDlg(VelWinBase* parent, IWorksheet* worksheet)
    : VelDialog<KS_MDRenameDocDlg>(static_cast<HINSTANCE>(MDocResources()), kTemplate, parent),
      m_worksheet(worksheet) {}

void KS_MDRenameDocDlg::SetCurrentName(const WCHAR* name) {
  m_currentName = ks::WView(name ? name : u"");
  // At most 259 characters stay, which with the terminator fill the buffer of ReadBox.
  // EM_LIMITTEXT limits typing only, not text set by the program, so the cut is needed here.
  if (m_currentName.size() >= kNameLength) m_currentName.resize(kNameLength - 1);
}

void KS_MDRenameDocDlg::OnInitDialog() {
  m_nameBox = GetDlgItem(m_hwnd, kNameBox);
  m_currentNameLabel = GetDlgItem(m_hwnd, kCurrentNameLabel);
  SetWindowTextW(m_currentNameLabel, m_currentName.c_str());
  SetWindowTextW(m_nameBox, m_currentName.c_str());
  SendMessageW(m_nameBox, EM_LIMITTEXT, kNameLength - 1, 0);
  // The button's first state is set by hand because OnNameChanged is connected only after the box
  // has been filled.
  EnableWindow(GetDlgItem(m_hwnd, IDOK), !m_currentName.empty());
  AddControl(m_nameBox, EN_CHANGE, &KS_MDRenameDocDlg::OnNameChanged);
}

ks::wstring KS_MDRenameDocDlg::ReadBox() const {
  WCHAR text[kNameLength] = {};
  GetWindowTextW(m_nameBox, text, kNameLength);
  return text;
}

void KS_MDRenameDocDlg::OnNameChanged(LPARAM) { EnableWindow(GetDlgItem(m_hwnd, IDOK), !ReadBox().empty()); }

void KS_MDRenameDocDlg::OnOK() {
  // Only spaces are trimmed: a name of spaces becomes the empty name.
  const ks::wstring text = ReadBox();
  // For "  Part 1 " first is 2 and the last non-space is 7, so 6 characters remain: "Part 1".
  const size_t first = text.find_first_not_of(u' ');
  m_newName = first == ks::wstring::npos ? ks::wstring() : text.substr(first, text.find_last_not_of(u' ') - first + 1);
  EndWith(IDOK);
}

KS_MDReorderDocsDlg::KS_MDReorderDocsDlg(VelWinBase* parent)
    : VelDialog<KS_MDReorderDocsDlg>(static_cast<HINSTANCE>(MDocResources()), kTemplate, parent) {}

void KS_MDReorderDocsDlg::SetEntries(std::vector<KS3_DocumentEntry>* entries, int row) {
  m_list.Attach(entries);
  m_list.Refresh();
  m_list.Remember();
  // Set after Remember, so that the caller's row has the last word.
  m_list.SetRememberedRow(row);
}

void KS_MDReorderDocsDlg::OnInitDialog() {
  m_list.SetupColumns(m_hwnd, false);
  AddControl(GetDlgItem(m_hwnd, kUp), BN_CLICKED, &KS_MDReorderDocsDlg::OnUp);
  AddControl(GetDlgItem(m_hwnd, kDown), BN_CLICKED, &KS_MDReorderDocsDlg::OnDown);
  m_list.Refresh();
  m_list.Remember();
}

void KS_MDReorderDocsDlg::OnUp(LPARAM) {
  m_list.MoveUp();
  m_moved = true;
  m_list.Remember();
}

void KS_MDReorderDocsDlg::OnDown(LPARAM) {
  m_list.MoveDown();
  m_moved = true;
  m_list.Remember();
}

void KS_MDReorderDocsDlg::OnOK() {
  m_list.Remember();
  EndWith(IDOK);
}

}  // namespace mdoc
