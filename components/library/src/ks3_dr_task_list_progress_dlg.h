// KS3_DRTaskListProgressDlg: the modeless window that shows a library task
// list running, and the COM object the list reports to through
// IKS_TaskListProgress (rows added, started, ended, failed; the list's end)
// and IKS_TaskProgress (the running task's fraction).
//
//   auto dialog = ks::MakeComObject<ksdrep::KS3_DRTaskListProgressDlg>();
//   dialog->SetTemplate(resources, ksdrep::KS3_DRTaskListProgressDlg::kTemplate, &component);
//   dialog->CreateModeless();
//   dialog->Show(SW_SHOW, true);
//   list.SetProgress(dialog->Identity());
//
// Template 220: progress bar 222, task list view 223 (row n is task n, a
// check box per row checked when the task ended), the running task's text
// 224 (text 162 with the task's name as %1 and its whole percentage as %2,
// clamped to 0..100) and the box 225 "close when the list completes", whose state is kept
// per user as "CloseOnComplete" under HKCU "...\Design Repository\TaskProgress"
// (written by OK only). With the box checked and no task failed the window
// goes 1.5 s after the list ends; a failed row, activated, shows the
// failure's message. Every member answers S_OK, also once the window is
// gone (the call then does nothing); the window's end does not end the
// object. Runs on the UI thread.
#pragma once

#include <map>
#include <memory>

#include "components/library/iks_task_list_progress.h"
#include "components/library/src/vel_control.h"
#include "framework/iks_task_progress.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"
#include "utility/ui/vel_dialog.h"

namespace ksdrep {

class KS3_DRTaskListProgressDlg final
    : public ks::ComObject<KS3_DRTaskListProgressDlg, IKS_TaskProgress, IKS_TaskListProgress, IProvideClassInfo>,
      public VelDialog<KS3_DRTaskListProgressDlg> {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr bool kAggregatable = true;

  static constexpr UINT kTemplate = 220;
  static constexpr int kProgressBar = 222;
  static constexpr int kTaskList = 223;
  static constexpr int kTaskText = 224;
  static constexpr int kCloseBox = 225;
  static constexpr UINT kTaskColumnText = 141;
  static constexpr UINT kDescriptionColumnText = 142;
  static constexpr UINT kRunningText = 162;
  static constexpr UINT kFailedText = 423;
  static constexpr UINT kFailureCaption = 1124;
  static constexpr UINT_PTR kCloseTimer = 1000;
  static constexpr UINT kCloseDelay = 1500;
  static constexpr DWORD kListStyle = 0x25;  // grid lines, check boxes, full-row select
  static constexpr const WCHAR* kSettingsKey = u"Design Repository\\TaskProgress";
  static constexpr const WCHAR* kCloseOnComplete = u"CloseOnComplete";

  // The component's language module of the UI language (English where
  // none is set), template 220, no parent: what the class makes.
  KS3_DRTaskListProgressDlg();
  // What the creator sets before it creates the window.
  void SetTemplate(HINSTANCE resources, UINT templateId, VelWinBase* parent);

  // IKS_TaskProgress.
  HRESULT STDMETHODCALLTYPE Progress(float perc) override;
  // IKS_TaskListProgress.
  HRESULT STDMETHODCALLTYPE StartTask(BSTR taskName, BSTR taskDescription) override;
  HRESULT STDMETHODCALLTYPE AddTask(BSTR taskName, BSTR taskDescription) override;
  HRESULT STDMETHODCALLTYPE StartTaskID(long taskID) override;
  HRESULT STDMETHODCALLTYPE EndTaskID(long taskID) override;
  HRESULT STDMETHODCALLTYPE EndTaskList() override;
  HRESULT STDMETHODCALLTYPE FailTaskID(long taskID, BSTR msg) override;
  // IProvideClassInfo: no type information is kept (E_NOTIMPL).
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;

  // The dialog's operations.
  void OnInitDialog() override;
  // Stores the close box's state, then closes.
  void OnOK() override;
  // Closes without storing (also the window's close button).
  void OnCancel() override;
  void OnTimer(UINT_PTR id) override;
  // A row double-clicked or entered: its failure's message, if it failed.
  void OnTaskActivated(LPARAM notification);

  bool HasFailed() const { return m_failed; }
  int LastPercent() const { return m_lastPercent; }
  VelListControl* TaskListView() const { return m_taskList.get(); }

 private:
  // Runs a member's body while the window stands; S_OK whatever happens.
  template <class Body>
  HRESULT WhileShown(Body body);
  // Appends a row for the task, shown as the running one.
  int AppendRow(BSTR taskName, BSTR taskDescription);
  void SetStateImage(long row, UINT image);
  ks::wstring Text(UINT id) const;
  void RepaintNow();
  void Close();

  bool m_failed = false;
  int m_lastPercent = 0;
  HWND m_progressBar = nullptr;
  HWND m_taskText = nullptr;
  HWND m_closeBox = nullptr;
  std::unique_ptr<VelListControl> m_taskList;
  ks::Bstr m_currentTaskName;
  std::map<int, ks::wstring> m_failures;
};

}  // namespace ksdrep
