#include "framework/src/dialogs/ks3_import_worksheets_dlg.h"

#include <string>

#include "framework/src/ks3_base_component.h"
#include "framework/src/ks3_base_texts.h"
#include "platform/base/lasterror.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_language.h"
#include "utility/vel_resource_dll.h"

HMODULE KS3_LoadRequiredBaseResources() {
  LANGID language = VelGetUiLanguage();
  if (!language) language = VelGetProductLanguageId(KS3_BaseComponent::kApplicationName);
  if (HMODULE module = VelLoadResourceDll(language, KS3_BaseResources::kFileName)) return module;
  const DWORD error = GetLastError();
  const ks::wstring message = u"A required language dll cannot be loaded: \"" +
                              ks::wstring(KS3_BaseResources::kFileName) + u"\" (" +
                              ks::ToUtf16(std::to_string(error)) + u")";
  MessageBoxW(nullptr, message.c_str(), u"Kestrane", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return VelLoadRequiredResourceDll(language, KS3_BaseResources::kFileName);
}

KS3_ImportWorksheetsDlg::KS3_ImportWorksheetsDlg(VelWinBase* parent)
    : VelDialog<KS3_ImportWorksheetsDlg>(KS3_LoadRequiredBaseResources(), kTemplate, parent), m_list(kListControl) {}

void KS3_ImportWorksheetsDlg::SetEntries(std::vector<KS3_DocumentEntry>* entries) {
  m_entries = entries;
  m_list.Attach(entries);
  Refresh();
}

void KS3_ImportWorksheetsDlg::SetAll(bool all) {
  m_all = all;
  Refresh();
}

void KS3_ImportWorksheetsDlg::Refresh() {
  if (!m_hwnd) return;
  m_list.Fill();
  CheckDlgButton(m_hwnd, kAllBox, m_all ? BST_CHECKED : BST_UNCHECKED);
  if (m_all) m_list.CheckAll();
  m_all = IsDlgButtonChecked(m_hwnd, kAllBox) == BST_CHECKED;
  m_list.Enable(!m_all);
}

void KS3_ImportWorksheetsDlg::OnAllClicked(LPARAM) {
  m_all = IsDlgButtonChecked(m_hwnd, kAllBox) == BST_CHECKED;
  m_list.Enable(!m_all);
  if (m_all) m_list.CheckAll();
}

void KS3_ImportWorksheetsDlg::OnInitDialog() {
  AddControl(GetDlgItem(m_hwnd, kAllBox), BN_CLICKED, &KS3_ImportWorksheetsDlg::OnAllClicked);
  m_list.SetupColumns(m_hwnd, true);
  Refresh();
}

void KS3_ImportWorksheetsDlg::OnOK() {
  if (IsEnded()) return;
  m_all = IsDlgButtonChecked(m_hwnd, kAllBox) == BST_CHECKED;
  if (m_all) m_list.CheckAll();
  m_list.ReadBack();
  EndWith(IDOK);
}

KS3_ImportOneWorksheetDlg::KS3_ImportOneWorksheetDlg(VelWinBase* parent)
    : VelDialog<KS3_ImportOneWorksheetDlg>(KS3_LoadRequiredBaseResources(), kTemplate, parent), m_list(kListControl) {}

void KS3_ImportOneWorksheetDlg::SetEntries(std::vector<KS3_DocumentEntry>* entries) {
  m_entries = entries;
  m_list.Attach(entries);
}

void KS3_ImportOneWorksheetDlg::OnInitDialog() {
  m_list.SetupColumns(m_hwnd, false);
  AddControl(m_list.GetListWindow(), static_cast<int>(NM_DBLCLK), &KS3_ImportOneWorksheetDlg::OnDoubleClick);
  m_list.Refresh();
}

void KS3_ImportOneWorksheetDlg::OnDoubleClick(LPARAM notification) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notification);
  if (!activate || activate->iItem < 0) return;
  m_list.SelectRow(activate->iItem);
  OnOK();
}

// The chosen row's entry is checked, every other one not.
void KS3_ImportOneWorksheetDlg::OnOK() {
  if (IsEnded()) return;
  if (m_entries) {
    m_list.ReadBack();
    const KS3_DocumentEntry* chosen = m_list.EntryOfRow(m_list.GetSelectedRow());
    for (KS3_DocumentEntry& entry : *m_entries) entry.checked = &entry == chosen;
  }
  EndWith(IDOK);
}
