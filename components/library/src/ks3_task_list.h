// KS3_TaskList: the queue of verb tasks a library operation on several
// documents runs one after the other (uploads, downloads, moves, deletions
// of a selection), with a progress dialog that shows a row per task.
//
//   ksdrep::KS3_TaskList list(&component);
//   for (const Item& item : selection) list.Add(UploadTask(item));   // copies
//   list.SetProgress(dialog);       // IKS_TaskListProgress and IKS_TaskProgress, either may be missing
//   list.Run();
//
// Run announces the tasks up to the first silent one (rows numbered from 0),
// hands the task progress to the component, runs every task through its
// DoPerform, reports each start, end and failure by the task's position,
// shows a failure's message with the component's status text as details and
// lets the task's failure policy decide (1 stops, 2 asks unless it was the
// last task, any other goes on); EndTaskList is told in every case. Nothing
// raises out of Run. Runs on the component's UI thread.
#pragma once

#include <memory>
#include <vector>

#include "components/library/iks_task_list_progress.h"
#include "framework/iks_task_progress.h"
#include "framework/src/ks3_base_component.h"
#include "framework/src/ks3_task.h"
#include "platform/com/comptr.h"

namespace ksdrep {

class KS3_TaskList {
 public:
  // Failure policies of a task (KS3_Task::GetMode).
  static constexpr uint32_t kStopOnFailure = 1;
  static constexpr uint32_t kAskOnFailure = 2;
  // Texts of the framework's resource module.
  static constexpr UINT kFailedText = 104;
  static constexpr UINT kFailedTitle = 1000;
  static constexpr UINT kContinueText = 500;
  static constexpr UINT kContinueTitle = 118;
  static constexpr const WCHAR* kNoErrors = u"No Errors";

  // `owner` runs the tasks; not owned.
  explicit KS3_TaskList(KS3_BaseComponent* owner);
  virtual ~KS3_TaskList();
  KS3_TaskList(const KS3_TaskList&) = delete;
  KS3_TaskList& operator=(const KS3_TaskList&) = delete;

  // Lets go of the progress held, then takes the object's two progress
  // interfaces (a missing one stays null; null takes none).
  void SetProgress(IUnknown* object);
  // Appends a copy: flags, policy, texts and parameters, the status text
  // "No Errors" and no VARIANT arguments.
  void Add(const KS3_Task& task);
  size_t Count() const { return m_tasks.size(); }
  const KS3_Task& TaskAt(size_t index) const { return *m_tasks.at(index); }
  // Runs the list as above; 0.
  int Run();

 private:
  // The name a task shows under: its display name, else its verb.
  static const ks::wstring& ShownName(const KS3_Task& task);
  // DoPerform without letting anything out: false when it raised.
  bool Perform(KS3_Task& task);
  // Reports the failure of task `position`; true when the list goes on.
  bool OnFailure(KS3_Task& task, size_t position);

  KS3_BaseComponent* m_owner;
  ks::ComPtr<IKS_TaskListProgress> m_listProgress;
  ks::ComPtr<IKS_TaskProgress> m_taskProgress;
  std::vector<std::unique_ptr<KS3_Task>> m_tasks;
};

}  // namespace ksdrep
