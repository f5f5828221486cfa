// The progress dialog's rows, percentage, closing rules and stored choice.
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"

#include <string>

#include "platform/registry/registry.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/vel_app_management.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

namespace ksdrep {
namespace {

constexpr const WCHAR* kResourceFile = u"KS_DRepRes.dll";
constexpr const WCHAR* kApplication = u"Kestrane Professional";
constexpr LANGID kEnglish = 1033;
constexpr int kTaskNameLength = 255;  // 254 characters read back from a row
constexpr DWORD kSettingLength = 16;  // 15 characters
constexpr REGSAM kReadWrite = 0x2001F;

HINSTANCE DefaultResources() {
  VelResModule localized(kResourceFile);
  return localized.IsLoaded() ? localized.Handle() : VelLoadResourceDll(kEnglish, kResourceFile);
}

// The fraction as a whole percentage, truncated: 0 for a fraction that is
// not a number or below 0, 100 above 1 (a NaN or a huge value cast to an
// integer is undefined).
int PercentOf(float fraction) {
  if (!(fraction > 0.0f)) return 0;
  if (fraction >= 1.0f) return 100;
  return static_cast<int>(static_cast<double>(fraction) * 100.0);
}

}  // namespace

KS3_DRTaskListProgressDlg::KS3_DRTaskListProgressDlg()
    : VelDialog<KS3_DRTaskListProgressDlg>(DefaultResources(), kTemplate, static_cast<VelWinBase*>(nullptr)) {}

void KS3_DRTaskListProgressDlg::SetTemplate(HINSTANCE resources, UINT templateId, VelWinBase* parent) {
  m_module = resources;
  m_resourceId = templateId;
  m_parentHwnd = parent ? parent->GetHwnd() : nullptr;
}

template <class Body>
HRESULT KS3_DRTaskListProgressDlg::WhileShown(Body body) {
  if (!m_hwnd || !m_taskList) return S_OK;
  try {
    body(m_taskList->GetHwnd());
  } catch (...) {
    // The dialog only shows: a failure to show never reaches the list.
  }
  return S_OK;
}

ks::wstring KS3_DRTaskListProgressDlg::Text(UINT id) const {
  ks::wstring text;
  VelLoadStringResource(m_module, id, text);
  return text;
}

// Paints now what each change invalidated (the row, the text, the bar), the
// children after the dialog: the screen shows the change before the next
// task starts, without painting the unchanged controls again.
void KS3_DRTaskListProgressDlg::RepaintNow() { RedrawWindow(m_hwnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW); }

void KS3_DRTaskListProgressDlg::OnInitDialog() {
  m_progressBar = GetDlgItem(m_hwnd, kProgressBar);
  m_taskText = GetDlgItem(m_hwnd, kTaskText);
  m_closeBox = GetDlgItem(m_hwnd, kCloseBox);
  RemoveAllControls();
  m_taskList = std::make_unique<VelListControl>(GetApplication(), GetDlgItem(m_hwnd, kTaskList), this);
  const HWND list = m_taskList->GetHwnd();
  ListView_SetExtendedListViewStyle(list, kListStyle);
  SendMessageW(m_progressBar, PBM_SETRANGE32, 0, 100);

  ks::wstring task = Text(kTaskColumnText);
  LVCOLUMNW column{LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_CENTER, 120, task.data(), 0, 0, 0, 0};
  ListView_InsertColumn(list, 0, &column);
  ks::wstring description = Text(kDescriptionColumnText);
  column = {LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_LEFT, 300, description.data(), 0, 0, 0, 0};
  ListView_InsertColumn(list, 1, &column);

  AddControl(list, static_cast<int>(LVN_ITEMACTIVATE), &KS3_DRTaskListProgressDlg::OnTaskActivated);
  SetFocus(list);

  VelAppManagement apps;
  if (apps.SelectApplication(kApplication, HKEY_CURRENT_USER, KEY_READ)) {
    VelRegKey settings(apps.ApplicationKey(), kSettingsKey, KEY_READ);
    WCHAR value[kSettingLength] = {};
    settings.QueryString(kCloseOnComplete, value, kSettingLength, nullptr);
    if (ks::WView(value) == u"true") SendMessageW(m_closeBox, BM_SETCHECK, BST_CHECKED, 0);
  }
}

HRESULT KS3_DRTaskListProgressDlg::Progress(float perc) {
  return WhileShown([&](HWND) {
    const int percent = PercentOf(perc);
    if (percent != m_lastPercent) {
      SendMessageW(m_progressBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
      const ks::wstring pattern = Text(kRunningText);
      const WCHAR* name = m_currentTaskName.Get() ? m_currentTaskName.Get() : u"";
      // The percentage rides along as a second insert for texts that show it.
      const ks::wstring number = ks::ToUtf16(std::to_string(percent));
      if (auto text = VelFormatMessageText(pattern.c_str(), {name, number.c_str()}))
        SetWindowTextW(m_taskText, text->c_str());
    }
    m_lastPercent = percent;
  });
}

int KS3_DRTaskListProgressDlg::AppendRow(BSTR taskName, BSTR taskDescription) {
  const WCHAR* name = taskName ? taskName : u"";
  m_currentTaskName = ks::Bstr(name);
  SetWindowTextW(m_taskText, name);
  const int row = m_taskList->InsertRow(name, 0, -1);
  m_taskList->SetCell(row, 0, name);
  m_taskList->SetCell(row, 1, taskDescription ? taskDescription : u"");
  return row;
}

void KS3_DRTaskListProgressDlg::SetStateImage(long row, UINT image) {
  ListView_SetItemState(m_taskList->GetHwnd(), static_cast<int>(row), INDEXTOSTATEIMAGEMASK(image),
                        LVIS_STATEIMAGEMASK);
}

HRESULT KS3_DRTaskListProgressDlg::StartTask(BSTR taskName, BSTR taskDescription) {
  return WhileShown([&](HWND) {
    AppendRow(taskName, taskDescription);
    RepaintNow();
  });
}

HRESULT KS3_DRTaskListProgressDlg::AddTask(BSTR taskName, BSTR taskDescription) {
  return WhileShown([&](HWND list) {
    const int row = AppendRow(taskName, taskDescription);
    SetFocus(list);
    SetStateImage(row, 1);
    RepaintNow();
  });
}

HRESULT KS3_DRTaskListProgressDlg::StartTaskID(long taskID) {
  return WhileShown([&](HWND list) {
    SetFocus(list);
    WCHAR name[kTaskNameLength] = {};
    ListView_GetItemText(list, static_cast<int>(taskID), 0, name, kTaskNameLength);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(taskID), FALSE);
    ListView_SetItemState(list, static_cast<int>(taskID), LVIS_SELECTED, LVIS_SELECTED);
    SetStateImage(taskID, 1);
    m_currentTaskName = ks::Bstr(name);
    RepaintNow();
  });
}

HRESULT KS3_DRTaskListProgressDlg::EndTaskID(long taskID) {
  return WhileShown([&](HWND list) {
    SetFocus(list);
    SetStateImage(taskID, 2);
    ListView_SetItemState(list, static_cast<int>(taskID), 0, LVIS_SELECTED);
    RepaintNow();
  });
}

HRESULT KS3_DRTaskListProgressDlg::FailTaskID(long taskID, BSTR msg) {
  return WhileShown([&](HWND list) {
    m_failed = true;
    m_failures.emplace(static_cast<int>(taskID), ks::wstring(ks::BstrView(msg)));
    SetFocus(list);
    m_taskList->SetCell(static_cast<int>(taskID), 0, Text(kFailedText).c_str());
    RepaintNow();
  });
}

HRESULT KS3_DRTaskListProgressDlg::EndTaskList() {
  return WhileShown([&](HWND) {
    if (!m_failed && SendMessageW(m_closeBox, BM_GETCHECK, 0, 0) == BST_CHECKED)
      SetTimer(m_hwnd, kCloseTimer, kCloseDelay, nullptr);
  });
}

HRESULT KS3_DRTaskListProgressDlg::GetClassInfo(ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

void KS3_DRTaskListProgressDlg::OnTimer(UINT_PTR id) {
  if (id != kCloseTimer) return;
  KillTimer(m_hwnd, kCloseTimer);
  Close();
}

void KS3_DRTaskListProgressDlg::OnTaskActivated(LPARAM notification) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notification);
  if (!activate) return;
  const auto failure = m_failures.find(activate->iItem);
  if (failure == m_failures.end()) return;
  const ks::wstring caption = Text(kFailureCaption);
  MessageBoxW(m_hwnd, failure->second.c_str(), caption.c_str(), MB_ICONERROR);
}

void KS3_DRTaskListProgressDlg::OnOK() {
  VelAppManagement apps;
  if (apps.SelectApplication(kApplication, HKEY_CURRENT_USER, KEY_ALL_ACCESS)) {
    VelRegKey settings(apps.ApplicationKey(), kSettingsKey, kReadWrite);
    const bool close = SendMessageW(m_closeBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    settings.SetString(kCloseOnComplete, close ? u"true" : u"false");
  }
  Close();
}

void KS3_DRTaskListProgressDlg::OnCancel() { Close(); }

void KS3_DRTaskListProgressDlg::Close() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}

}  // namespace ksdrep
