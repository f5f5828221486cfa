// The naming dialogs' handlers: the name box read on every change and on OK,
// and the OK button's rule of each dialog.
#include "components/library/src/ks3_dr_naming_dialogs.h"

#include <algorithm>

#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/vel_resource_dll.h"

namespace ksdrep {
namespace {

constexpr int kNewNameTemplate = 212;
constexpr int kRenameTemplate = 211;
constexpr int kNewNameTitle = 212;
constexpr int kNameBox = 210;
constexpr int kOldNameLabel = 209;

void ReadBox(HWND box, WCHAR (&name)[kNameLength]) {
  name[0] = 0;
  GetWindowTextW(box, name, kNameLength);
}

}  // namespace

void CopyName(WCHAR (&name)[kNameLength], const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  const size_t length = std::min<size_t>(view.size(), kNameLength - 1);
  std::copy_n(view.data(), length, name);
  name[length] = 0;
}

KS3_DRNewNameDlg::KS3_DRNewNameDlg(HINSTANCE resources, VelWinBase* parent)
    : VelDialog<KS3_DRNewNameDlg>(resources, kNewNameTemplate, parent) {
  ks::wstring title;
  VelLoadStringResource(resources, kNewNameTitle, title);
  CopyName(m_title, title.c_str());
}

void KS3_DRNewNameDlg::OnInitDialog() {
  m_nameBox = GetDlgItem(m_hwnd, kNameBox);
  m_okButton = GetDlgItem(m_hwnd, IDOK);
  EnableWindow(m_okButton, FALSE);
  SetWindowTextW(m_nameBox, m_name);
  SetWindowTextW(m_hwnd, m_title);
  AddControl(m_nameBox, EN_CHANGE, &KS3_DRNewNameDlg::OnNameChanged);
}

void KS3_DRNewNameDlg::OnNameChanged(LPARAM) {
  ReadBox(m_nameBox, m_name);
  EnableWindow(m_okButton, m_name[0] != 0);
}

void KS3_DRNewNameDlg::OnOK() {
  ReadBox(m_nameBox, m_name);
  EndWith(IDOK);
}

void KS3_DRNewNameDlg::OnCancel() { EndWith(IDCANCEL); }

KS3_DRRenameDlg::KS3_DRRenameDlg(HINSTANCE resources, VelWinBase* parent)
    : VelDialog<KS3_DRRenameDlg>(resources, kRenameTemplate, parent) {}

void KS3_DRRenameDlg::OnInitDialog() {
  m_nameBox = GetDlgItem(m_hwnd, kNameBox);
  m_oldNameLabel = GetDlgItem(m_hwnd, kOldNameLabel);
  m_okButton = GetDlgItem(m_hwnd, IDOK);
  EnableWindow(m_okButton, FALSE);
  SetWindowTextW(m_nameBox, m_oldName);
  SetWindowTextW(m_oldNameLabel, m_oldName);
  AddControl(m_nameBox, EN_CHANGE, &KS3_DRRenameDlg::OnNameChanged);
}

void KS3_DRRenameDlg::OnNameChanged(LPARAM) {
  ReadBox(m_nameBox, m_newName);
  EnableWindow(m_okButton, m_newName[0] != 0 && ks::WCompareNoCase(ks::WView(m_newName), ks::WView(m_oldName)) != 0);
}

void KS3_DRRenameDlg::OnOK() {
  ReadBox(m_nameBox, m_newName);
  EndWith(IDOK);
}

void KS3_DRRenameDlg::OnCancel() { EndWith(IDCANCEL); }

}  // namespace ksdrep
