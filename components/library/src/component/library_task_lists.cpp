// The component's single pending task list: made by the selection
// operations, started now or 500 ms later from timer 1008, and run with a
// fresh progress dialog that outlives the run.
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/library_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_error.h"

namespace ksdrep {

void KS3_DesignRepositoryComponent::SetPendingTaskList(std::unique_ptr<KS3_TaskList> list) {
  m_pendingTaskList = std::move(list);
}

bool KS3_DesignRepositoryComponent::StartPendingTaskList(bool deferred) {
  if (!m_pendingTaskList || m_pendingTaskList->Count() == 0) return false;
  if (deferred) {
    if (GetHwnd()) SetTimer(GetHwnd(), kTaskListTimer, kTaskListDelay, nullptr);
  } else {
    RunPendingTaskList();
  }
  return true;
}

void KS3_DesignRepositoryComponent::RunPendingTaskList() {
  if (!m_pendingTaskList || m_taskListRunning) return;
  ks::ComPtr<KS3_DRTaskListProgressDlg> dialog;
  try {
    if (!ReleaseProgressDialog()) throw VelError(LibraryText(kTextDialogInUse).c_str());
    SetClientMessage(LibraryText(kTextRunningTasks).c_str());
    m_taskListRunning = true;
    dialog = ks::MakeComObject<KS3_DRTaskListProgressDlg>();
    dialog->SetTemplate(LibraryResources(), KS3_DRTaskListProgressDlg::kTemplate, this);
    dialog->CreateModeless();
    dialog->Show(SW_SHOW, true);
    m_progressDialog = dialog;
    m_pendingTaskList->SetProgress(dialog->Identity());
    m_pendingTaskList->Run();
  } catch (const VelError& error) {
    VelErrorBox(this, LibraryText(kTextTasksFailed).c_str(), nullptr, error, MB_ICONHAND);
  }
  m_taskListRunning = false;
  SetClientMessage(LibraryText(kTextReady).c_str());
  m_pendingTaskList.reset();
  // Refreshing the folder tree and the file list comes with their classes.
}

}  // namespace ksdrep
