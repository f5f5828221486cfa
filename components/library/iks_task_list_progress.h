// IKS_TaskListProgress: what a running task list tells its progress dialog
// about the tasks: each announced (a row each, numbered from 0 in order),
// started, ended or failed by its position, and the end of the list. The
// running task's own progress goes through the framework's IKS_TaskProgress.
//
//   progress->AddTask(name, description);     // rows 0, 1, 2 ...
//   progress->StartTaskID(0);
//   progress->EndTaskID(0);                   // or FailTaskID(0, message)
//   progress->EndTaskList();                  // always, also after a stop
#pragma once

#include "platform/com/unknown.h"
#include "platform/com/bstr.h"

struct IKS_TaskListProgress : IUnknown {
  // A row for the task that runs now, shown as the running task.
  virtual HRESULT STDMETHODCALLTYPE StartTask(BSTR taskName, BSTR taskDescription) = 0;
  // A row for a task still to run, with an empty check box.
  virtual HRESULT STDMETHODCALLTYPE AddTask(BSTR taskName, BSTR taskDescription) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartTaskID(long taskID) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndTaskID(long taskID) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndTaskList() = 0;
  // The task failed; `msg` is what activating its row shows.
  virtual HRESULT STDMETHODCALLTYPE FailTaskID(long taskID, BSTR msg) = 0;

 protected:
  ~IKS_TaskListProgress() = default;
};
KS_DECLARE_IID(IKS_TaskListProgress, "{79FA9F04-43D0-4EA2-8216-837DB55C9BE3}");
