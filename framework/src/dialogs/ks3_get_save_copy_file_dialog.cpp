/*
 * Shows the save dialog with a list of documents and a box that selects them all. The caller owns
 * the entries and must keep them alive, since m_entries and m_list both refer to them. ReadState
 * carries the controls into the members, ShowState carries the members back, and ApplyState reads
 * and then enables or locks the list; without a window these three do nothing.
 */
#include "framework/src/dialogs/ks3_get_save_copy_file_dialog.h"

#include <algorithm>

#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The distance from the right edge of `window`'s client area to the
// right edge of its control `id`.
int GapToRight(HWND window, int id) {
  HWND control = GetDlgItem(window, id);
  if (!control) return 0;
  RECT client{}, r{};
  GetClientRect(window, &client);
  GetWindowRect(control, &r);
  POINT right{r.right, r.top};
  ScreenToClient(window, &right);
  return client.right - right.x;
}

// Widens or narrows control `id` so that its right edge keeps `gap`.
void KeepGap(HWND window, int id, int gap) {
  HWND control = GetDlgItem(window, id);
  if (!control) return;
  RECT client{}, r{};
  GetClientRect(window, &client);
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(window, &corner);
  // The left edge and height stay. With a client width of 500, a gap of 10 and a left edge at 90,
  // the width becomes 400.
  MoveWindow(control, corner.x, corner.y, std::max<int>(0, client.right - gap - corner.x), r.bottom - r.top, TRUE);
}

}  // namespace

KS3_GetSaveCopyFileDialog::KS3_GetSaveCopyFileDialog(KS3_BaseComponent* owner)
    : KS3_GetFileDialogBase(owner), m_list(kListControl) {}

bool KS3_GetSaveCopyFileDialog::Run() {
  PrepareSaveDialog(127, u"Save Copy");
  // The entries as they came, handed back when the dialog is cancelled:
  // the list reads its rows into them while it runs.
  const std::vector<KS3_DocumentEntry> given = m_entries ? *m_entries : std::vector<KS3_DocumentEntry>();
  // PrepareSaveDialog builds a single filter, so the index is fixed at 1.
  const bool chosen =
      RunCommonDialog(true, KS3_UsesOldFileDialogTemplates() ? kOldSystemTemplate : kTemplate, kFlags, 1);
  if (!chosen && m_entries) *m_entries = given;
  return chosen;
}

void KS3_GetSaveCopyFileDialog::SetDocuments(std::vector<KS3_DocumentEntry>* entries) {
  m_entries = entries;
  m_list.Attach(entries);
  // Before the dialog runs this does nothing, and OnInitDialog shows the entries later.
  ShowState();
}

void KS3_GetSaveCopyFileDialog::SetAllDocuments(bool on) {
  m_allDocuments = on;
  ShowState();
  ApplyState();
}

void KS3_GetSaveCopyFileDialog::ReadState() {
  if (!m_window) return;
  m_allDocuments = IsDlgButtonChecked(m_window, kAllDocumentsBox) == BST_CHECKED;
  m_list.Remember();
}

void KS3_GetSaveCopyFileDialog::ShowState() {
  if (!m_window) return;
  m_list.Refresh();
  CheckDlgButton(m_window, kAllDocumentsBox, m_allDocuments ? BST_CHECKED : BST_UNCHECKED);
  if (m_allDocuments) m_list.CheckAll();
}

void KS3_GetSaveCopyFileDialog::ApplyState() {
  if (!m_window) return;
  ReadState();
  m_list.Enable(!m_allDocuments);
}

void KS3_GetSaveCopyFileDialog::OnInitDialog() {
  m_list.SetupColumns(m_window, true);
  ShowState();
  ApplyState();
}

void KS3_GetSaveCopyFileDialog::OnInitDone() {
  KS3_GetFileDialogBase::OnInitDone();
  // Measured after the base has sized the child window, so the gaps belong to the layout first
  // shown.
  m_labelGap = GapToRight(m_window, kListLabel);
  m_listGap = GapToRight(m_window, kListControl);
}

void KS3_GetSaveCopyFileDialog::OnSize() {
  KS3_GetFileDialogBase::OnSize();
  KeepGap(m_window, kListLabel, m_labelGap);
  KeepGap(m_window, kListControl, m_listGap);
}

bool KS3_GetSaveCopyFileDialog::OnCommand(WPARAM command) {
  if (LOWORD(command) == kAllDocumentsBox && HIWORD(command) == BN_CLICKED) {
    // ApplyState must come first: it reads the clicked box into m_allDocuments. ShowState first
    // would write the old value back over the click.
    ApplyState();
    ShowState();
    return true;
  }
  return KS3_GetFileDialogBase::OnCommand(command);
}

bool KS3_GetSaveCopyFileDialog::Validate() {
  if (!AcceptsWritableFile()) return false;
  // OnNotify has called ReadState just before, so the checks are current. Null or empty entries
  // are refused as well.
  if (m_entries && std::any_of(m_entries->begin(), m_entries->end(), [](const KS3_DocumentEntry& e) { return e.checked; }))
    return true;
  MessageBoxW(m_window, KS3_LoadText(Resources(), 1033, u"One or more documents must be selected.").c_str(), u"",
              MB_OK | MB_ICONERROR);
  return false;
}
